#include "engine/physics/PhysicsSystem.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

namespace engine {

namespace {

PhysicsSystem* g_current = nullptr;

// Unity's convention, kept for the game's own layers: objects on layer 2 are not seen by rays.
constexpr int kIgnoreRaycastLayer = 2;

// A component counts between its OnEnable and OnDisable: the object's active
// flag and the component's enabled flag do not say whether OnDisable already ran
// (an object being deleted is still active while its components are disabled).
bool Counts(const Collider* c, const Component* leaving) { return c && c != leaving && c->IsAttached(); }
bool Counts(const Rigidbody* c, const Component* leaving) { return c && c != leaving && c->IsAttached(); }

std::pair<uint64_t, uint64_t> OrderedPair(uint64_t a, uint64_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

// The cross cast to TriggerListener cost more than the callbacks it finds; its
// answer depends on the component's class alone, so it is asked once a class.
TriggerListener* AsTriggerListener(Component* c) { return ComponentAs<TriggerListener>(c); }

// Whether a component may have a callback for this contact: a trigger
// listener for a trigger, else a class that did not show it lacks the hook.
bool MayHear(Component* c, ContactPhase phase, bool trigger)
{
    return trigger ? AsTriggerListener(c) != nullptr : ComponentHooks::MayHearCollision(*c, int(phase));
}

// Most objects of a contact (the ground under the ball, the ball in a catch
// area, at every step) have no callback for it: no snapshot, no Collision.
bool AnyMayHear(const GameObject& object, ContactPhase phase, bool trigger)
{
    return std::any_of(object.Components().begin(), object.Components().end(),
                       [&](const auto& c) { return MayHear(c.get(), phase, trigger); });
}

void Deliver(GameObject& object, const Collision& collision, ContactPhase phase, bool trigger)
{
    // A snapshot: a callback may add or remove components. One buffer per
    // nesting depth, kept, so a resting contact costs no allocation per step.
    static std::deque<std::vector<Ref<Component>>> buffers;
    static size_t depth = 0;
    if (buffers.size() <= depth) buffers.emplace_back();
    std::vector<Ref<Component>>& targets = buffers[depth];
    targets.clear();
    ++depth;
    const ScopeGuard leave([&] {
        targets.clear();
        --depth;
    });
    for (const auto& c : object.Components())
        if (MayHear(c.get(), phase, trigger)) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (trigger) {
            TriggerListener* listener = AsTriggerListener(c);
            if (!listener) continue;
            switch (phase) {
            case ContactPhase::Begin: listener->OnTriggerEnter(collision); break;
            case ContactPhase::Stay: listener->OnTriggerStay(collision); break;
            case ContactPhase::End: listener->OnTriggerExit(collision); break;
            }
        } else {
            switch (phase) {
            case ContactPhase::Begin: ComponentHooks::CollisionEnter(*c, collision); break;
            case ContactPhase::Stay: ComponentHooks::CollisionStay(*c, collision); break;
            case ContactPhase::End: ComponentHooks::CollisionExit(*c, collision); break;
            }
        }
    }
}

struct WorldPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Position(), Rotation() and LossyScale() in one walk up the chain, with the
// same arithmetic in the same order (so equal to what they return).
WorldPose WorldPoseOf(const Transform& t)
{
    WorldPose pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    for (const Transform* a = t.Parent(); a; a = a->Parent()) {
        pose.position = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * pose.position);
        pose.rotation = a->LocalRotation() * pose.rotation;
        pose.scale *= a->LocalScale();
    }
    return pose;
}

} // namespace

PhysicsSystem* PhysicsSystem::Current()
{
    if (g_current && !g_current->IsDestroying()) return g_current;
    GameObject* host = GameObject::Create("PhysicsSystem");
    DontDestroyOnLoad(host);
    return host->AddComponent<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Existing() noexcept { return g_current; }

void PhysicsSystem::Awake()
{
    g_current = this;
    _engine = World::Current().GetEngine();
    if (_engine)
        _hookId = _engine->AddHook(FramePhase::FixedStep, [this] { Step(Time::FixedDeltaTime()); });
}

void PhysicsSystem::OnDestroy()
{
    if (_engine && _hookId != 0)
        _engine->RemoveHook(_hookId);
    _engine = nullptr;
    _hookId = 0;
    if (g_current == this) g_current = nullptr;
}

void PhysicsSystem::Attach(GameObject& object) { Rebuild(object, nullptr); }
void PhysicsSystem::Refresh(GameObject& object) { Rebuild(object, nullptr); }
void PhysicsSystem::Detach(GameObject& object, const Component* leaving) { Rebuild(object, leaving); }

BodyId PhysicsSystem::BodyOf(const GameObject& object) const
{
    const uint64_t key = object.InstanceId();
    if (_askedKnown && _askedKey == key) return _askedBody;
    const auto it = _entries.find(key);
    _askedKey = key;
    _askedBody = it == _entries.end() ? kNoBody : it->second.body;
    _askedKnown = true;
    return _askedBody;
}

void PhysicsSystem::EntriesChanged() noexcept
{
    _listsDirty = true;
    _askedKnown = false;
}

void PhysicsSystem::Rebuild(GameObject& object, const Component* leaving)
{
    const uint64_t key = object.InstanceId();
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    if (!Counts(rigidbody, leaving)) rigidbody = nullptr;
    std::vector<Collider*> colliders;
    for (Collider* c : object.GetComponents<Collider>())
        if (Counts(c, leaving)) colliders.push_back(c);

    glm::vec3 velocity{0.0f};
    glm::vec3 angular{0.0f};
    if (rigidbody) {
        velocity = rigidbody->_velocity;
        angular = rigidbody->_angularVelocity;
    }
    const auto old = _entries.find(key);
    if (old != _entries.end()) {
        if (old->second.dynamic) {
            velocity = _world.Velocity(old->second.body);
            angular = _world.AngularVelocity(old->second.body);
            if (Rigidbody* leavingBody = object.GetComponent<Rigidbody>()) {
                leavingBody->_velocity = velocity;
                leavingBody->_angularVelocity = angular;
            }
        }
        _byBody.erase(old->second.body);
        _world.DestroyBody(old->second.body);
        _entries.erase(old);
        EntriesChanged();
    }
    if (!rigidbody && colliders.empty()) return;

    const Transform& t = object.GetTransform();
    Entry entry;
    entry.key = key;
    entry.object = &object;
    entry.life = &object;
    entry.position = t.Position();
    entry.rotation = t.Rotation();
    entry.scale = t.LossyScale();
    entry.seenStamp = Transform::LatestChangeStamp();

    BodyDesc desc;
    desc.position = entry.position;
    desc.rotation = entry.rotation;
    desc.tag = object.Tag();
    desc.userData = key;
    desc.raycastTarget = object.Layer() != kIgnoreRaycastLayer;
    desc.isTrigger = !colliders.empty();
    for (Collider* c : colliders) {
        desc.shapes.push_back(c->Shape(entry.scale));
        desc.isTrigger = desc.isTrigger && c->IsTrigger();
    }
    if (!colliders.empty()) {
        desc.restitution = colliders.front()->Bounciness();
        desc.friction = colliders.front()->Friction();
        desc.rollingFriction = colliders.front()->RollingFriction();
    }
    if (rigidbody) {
        desc.type = rigidbody->IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
        desc.mass = rigidbody->Mass();
        desc.linearDamping = rigidbody->Drag();
        desc.angularDamping = rigidbody->AngularDrag();
        desc.useGravity = rigidbody->UseGravity();
        desc.continuous = rigidbody->IsContinuous();
    }
    entry.dynamic = desc.type == BodyType::Dynamic;
    entry.hasRigidbody = rigidbody != nullptr;
    entry.body = _world.CreateBody(desc);
    if (entry.dynamic) {
        _world.SetVelocity(entry.body, velocity);
        _world.SetAngularVelocity(entry.body, angular);
    }
    _byBody[entry.body] = &(_entries[key] = entry);
    EntriesChanged();

    for (const auto& [lo, hi] : _ignored) {
        if (lo != key && hi != key) continue;
        const auto other = _entries.find(lo == key ? hi : lo);
        if (other != _entries.end()) _world.IgnoreCollision(entry.body, other->second.body);
    }
}

void PhysicsSystem::IgnoreCollision(GameObject& a, GameObject& b, bool ignore)
{
    const auto pair = OrderedPair(a.InstanceId(), b.InstanceId());
    if (ignore)
        _ignored.insert(pair);
    else
        _ignored.erase(pair);
    const BodyId ba = BodyOf(a);
    const BodyId bb = BodyOf(b);
    if (ba != kNoBody && bb != kNoBody) _world.IgnoreCollision(ba, bb, ignore);
}

void PhysicsSystem::SyncMoved(Entry& entry)
{
    const Transform& t = entry.object->GetTransform();
    entry.seenStamp = Transform::LatestChangeStamp();
    const WorldPose pose = WorldPoseOf(t);
    if (pose.scale != entry.scale) {
        _rescaled.push_back(entry.object);
        return;
    }
    const glm::vec3& p = pose.position;
    const glm::quat& r = pose.rotation;
    if (p != entry.position || r != entry.rotation) {
        _world.SetPose(entry.body, p, r);
        entry.position = p;
        entry.rotation = r;
        entry.bodyPoseKnown = false;
    }
}

void PhysicsSystem::SyncIn()
{
    std::vector<GameObject*>& rescaled = _rescaled;
    rescaled.clear();
    // Colliders without a Rigidbody are static: their moves are picked up once
    // a frame (walking every transform chain at every step was a quarter of a
    // kick's cost). A body whose chain holds no newer change stamp is skipped.
    const int64_t frame = Time::FrameCount();
    const bool syncStatic = frame != _lastStaticSyncFrame;
    _lastStaticSyncFrame = frame;
    std::vector<uint64_t> gone;
    // The check stays in the loop; only a chain with a newer stamp pays for the
    // call that reads its pose (most bodies of a walk have not moved).
    const auto sync = [&](Entry& entry) {
        if (!entry.life) {
            gone.push_back(entry.key);
            return;
        }
        if (entry.object->GetTransform().WorldChangeStamp() > entry.seenStamp) SyncMoved(entry);
    };
    // Between the steps of a frame, a clock that has not moved since the last
    // sync means no transform changed (deletions wait for the end of the frame).
    const bool anyChange = Transform::LatestChangeStamp() != _syncedClock;
    if (syncStatic) {
        for (Entry* entry : All()) sync(*entry);
    } else if (anyChange) {
        for (Entry* entry : Moving()) sync(*entry);
    } else {
        for (Entry* entry : Moving())
            if (!entry->life) gone.push_back(entry->key);
    }
    for (uint64_t key : gone) {
        // Deleted without leaving the world: a component skipped its OnDisable.
        Log::Write(LogPriority::Error, "[PhysicsSystem] a deleted object still had a body");
        _byBody.erase(_entries[key].body);
        _world.DestroyBody(_entries[key].body);
        _entries.erase(key);
        EntriesChanged();
    }
    for (GameObject* object : rescaled) Rebuild(*object, nullptr);
    rescaled.clear();
    _syncedClock = Transform::LatestChangeStamp();
}

void PhysicsSystem::RefreshLists()
{
    if (!_listsDirty) return;
    _all.clear();
    _moving.clear();
    for (auto& [key, entry] : _entries) {
        _all.push_back(&entry);
        if (entry.hasRigidbody) _moving.push_back(&entry);
    }
    _listsDirty = false;
}

const std::vector<PhysicsSystem::Entry*>& PhysicsSystem::All()
{
    RefreshLists();
    return _all;
}

const std::vector<PhysicsSystem::Entry*>& PhysicsSystem::Moving()
{
    RefreshLists();
    return _moving;
}

void PhysicsSystem::SyncOut()
{
    for (Entry* moving : Moving()) {
        Entry& entry = *moving;
        if (!entry.dynamic || !entry.life) continue;
        glm::vec3 p;
        glm::quat r;
        _world.GetPose(entry.body, p, r);
        // A body at rest: its transform already holds this pose.
        if (entry.bodyPoseKnown && p == entry.bodyPosition && r == entry.bodyRotation) continue;
        entry.bodyPoseKnown = true;
        entry.bodyPosition = p;
        entry.bodyRotation = r;
        Transform& t = entry.object->GetTransform();
        t.SetPosition(p);
        t.SetRotation(r);
        // Read back, so the next SyncIn does not take rounding for a teleport.
        entry.position = t.Position();
        entry.rotation = t.Rotation();
        entry.seenStamp = Transform::LatestChangeStamp();
    }
}

void PhysicsSystem::Step(float dt)
{
    // Objects destroyed this frame are still in the world until their
    // components' OnDisable; they keep colliding until then, as they are visible.
    SyncIn();
    // Unsimulated steps move nothing; SyncIn already wrote any teleport.
    if (_world.Step(dt)) SyncOut();
    Dispatch(_world.Contacts());
}

void PhysicsSystem::Dispatch(const std::vector<ContactReport>& reportsRef)
{
    if (reportsRef.empty()) return;
    // Callbacks may rebuild bodies, and so the world's list.
    _dispatching.assign(reportsRef.begin(), reportsRef.end());
    const std::vector<ContactReport>& reports = _dispatching;
    for (const ContactReport& r : reports) {
        const auto ia = _byBody.find(r.a);
        const auto ib = _byBody.find(r.b);
        // A body rebuilt or removed since the step: End reports of a stale id
        // have no object to go to.
        if (ia == _byBody.end() || ib == _byBody.end()) continue;
        GameObject* const aLive = ia->second->life.Get();
        GameObject* const bLive = ib->second->life.Get();
        if (!aLive || !bLive) continue;
        // Most contacts (the ball on the ground, in a catch area) have no
        // listener on either side: no handles, no Collision.
        const bool aHears = AnyMayHear(*aLive, r.phase, r.trigger);
        const bool bHears = AnyMayHear(*bLive, r.phase, r.trigger);
        if (!aHears && !bHears) continue;
        Ref<GameObject> a = aLive;
        Ref<GameObject> b = bLive;

        // Each side's Collision as it was before any callback ran.
        const auto collisionFor = [&](GameObject* other, bool forA) {
            Collision k;
            k.other = other;
            k.otherTag = other->Tag();
            k.point = r.point;
            k.normal = forA ? r.normal : -r.normal;
            k.relativeVelocity = forA ? r.relativeVelocity : -r.relativeVelocity;
            return k;
        };
        GameObject* const aObject = a.Get();
        std::optional<Collision> forB;
        if (bHears) forB = collisionFor(aObject, false);
        if (aHears) Deliver(*aObject, collisionFor(b.Get(), true), r.phase, r.trigger);
        // A's callbacks may have given B a component that hears it.
        if (b && (forB || (a && AnyMayHear(*b.Get(), r.phase, r.trigger)))) {
            if (!forB) forB = collisionFor(aObject, false);
            Deliver(*b.Get(), *forB, r.phase, r.trigger);
        }
    }
}

std::optional<PhysicsHit> PhysicsSystem::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) const
{
    const auto hit = _world.Raycast(ray.origin, ray.direction, maxDistance, hitTriggers);
    if (!hit) return std::nullopt;
    const auto key = _byBody.find(hit->body);
    if (key == _byBody.end()) return std::nullopt;
    GameObject* object = key->second->object;
    PhysicsHit out;
    out.gameObject = object;
    out.collider = object->GetComponent<Collider>();
    out.tag = object->Tag();
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    return out;
}

} // namespace engine
