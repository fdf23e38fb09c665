// The physics world on Bullet. Bullet's types stay in this file.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

// Manifold points closer than this count as touching. Bullet keeps points
// up to its breaking distance (2 cm); a ball passing a post at 1 cm has not hit it.
constexpr btScalar kTouchDistance = 0.002f;
// Below these squared speeds for kRestSteps steps in a row, a body is at rest.
constexpr btScalar kRestSpeed2 = 1e-4f;
constexpr btScalar kRestSpin2 = 1e-2f;
constexpr int kRestSteps = 10;
const std::string kEmptyTag;

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

uint64_t PairKey(BodyId a, BodyId b)
{
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Thin shapes keep a margin well inside their size, so a 6 cm post is not rounded away.
btScalar MarginFor(btScalar smallestHalfSize) { return std::min<btScalar>(0.04f, smallestHalfSize * 0.25f); }

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s)
{
    const float r = std::max(s.radius, 0.0005f);
    switch (s.kind) {
    case ShapeDesc::Kind::Sphere:
        return std::make_unique<btSphereShape>(r);
    case ShapeDesc::Kind::Box: {
        const glm::vec3 h = glm::max(s.halfExtents, glm::vec3(0.0005f));
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        box->setMargin(MarginFor(std::min({h.x, h.y, h.z})));
        return box;
    }
    case ShapeDesc::Kind::Cylinder: {
        const float hh = std::max(s.height * 0.5f, 0.0005f);
        std::unique_ptr<btCylinderShape> cyl;
        switch (s.axis) {
        case Axis::X: cyl = std::make_unique<btCylinderShapeX>(btVector3(hh, r, r)); break;
        case Axis::Y: cyl = std::make_unique<btCylinderShape>(btVector3(r, hh, r)); break;
        case Axis::Z: cyl = std::make_unique<btCylinderShapeZ>(btVector3(r, r, hh)); break;
        }
        cyl->setMargin(MarginFor(std::min(r, hh)));
        return cyl;
    }
    case ShapeDesc::Kind::Capsule: {
        const float straight = std::max(s.height - 2.0f * r, 0.0f);
        switch (s.axis) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case Axis::Y: return std::make_unique<btCapsuleShape>(r, straight);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        }
    }
    }
    return std::make_unique<btSphereShape>(r);
}

bool IsPlain(const ShapeDesc& s)
{
    return s.center == glm::vec3(0.0f) && s.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

struct PhysicsWorld::Impl {
    struct Body {
        BodyId id = kNoBody;
        BodyType type = BodyType::Static;
        std::string tag;
        uint64_t userData = 0;
        float mass = 1.0f;
        bool isTrigger = false;
        bool raycastTarget = true;
        bool useGravity = true;
        bool continuous = true;
        std::vector<std::unique_ptr<btCollisionShape>> parts; // children of a compound
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> rigid;
        glm::vec3 velocityBeforeStep{0.0f};
        // Kinematic bodies: moved since the last step, and parked (see Park).
        bool posedSinceStep = true;
        bool parked = false;
    };

    // Refuses the pairs told to ignore each other, in the broadphase and in
    // Bullet's swept tests alike.
    struct IgnoreFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
        {
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0
                || (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
                return false;
            const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            if (impl->ignored.empty() || !o0 || !o1) return true;
            return impl->ignored.count(PairKey(BodyId(o0->getUserIndex()), BodyId(o1->getUserIndex()))) == 0;
        }
    };

    // Bullet's default pools hold 4096 contact manifolds and 4096 pair
    // algorithms (4.4 MB, every page written when the pool is built); a scene
    // of the game has a few dozen bodies. Past the pools Bullet allocates.
    static btDefaultCollisionConstructionInfo PoolSizes()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    // Sphere against box in closed form instead of the general convex
    // search: the ball against the ground, the nets, the keeper and the
    // trigger areas it lies in (a sphere inside a trigger box sent the general
    // search into its penetration solver at every step).
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;

    // Bullet's bounds pass and its kinematic velocities walk every object of
    // the world at each step to renew the awake ones. Static bodies sleep to
    // Bullet (their bounds are renewed in SetPose), so only the kinematic and
    // dynamic bodies are looked at: for the bounds in the world's order, as
    // Bullet would take them; a kinematic body's velocity is its own affair.
    struct DynamicsWorld final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        const std::vector<Body*>* movable = nullptr;
        btAlignedObjectArray<btCollisionObject*> awake;
        void updateAabbs() override
        {
            if (getForceUpdateAllAabbs() || !movable) {
                btDiscreteDynamicsWorld::updateAabbs();
                return;
            }
            awake.resize(0);
            for (const Body* body : *movable)
                if (body->rigid->isActive()) awake.push_back(body->rigid.get());
            // A handful: sorted in place by insertion.
            for (int i = 1; i < awake.size(); ++i)
                for (int j = i; j > 0 && awake[j]->getWorldArrayIndex() < awake[j - 1]->getWorldArrayIndex(); --j)
                    awake.swap(j, j - 1);
            for (int i = 0; i < awake.size(); ++i) updateSingleAabb(awake[i]);
        }
        void saveKinematicState(btScalar timeStep) override
        {
            if (!movable) {
                btDiscreteDynamicsWorld::saveKinematicState(timeStep);
                return;
            }
            for (const Body* body : *movable) {
                btRigidBody& rigid = *body->rigid;
                if (rigid.getActivationState() != ISLAND_SLEEPING && rigid.isKinematicObject())
                    rigid.saveKinematicState(timeStep);
            }
        }
    };
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    IgnoreFilter filter;

    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    // The kinematic and dynamic bodies, oldest first: the ones the per-step
    // loops look at (a static body keeps a zero velocity).
    std::vector<Body*> nonStatic;
    std::vector<Body*> parkedBodies;
    std::set<uint64_t> ignored;
    BodyId nextId = 1;
    // Last step's touching pairs, by (a, b); `now` is this step's, kept to
    // spare the allocations of a map at every step.
    std::vector<ContactReport> touching;
    std::vector<ContactReport> now;
    std::vector<ContactReport> reports;
    // A world where nothing has moved for a while is not stepped until
    // something changes: most of a kick is a ball lying on the spot.
    int restSteps = 0;
    bool disturbed = true;
    void Wake() noexcept { disturbed = true; }

    Impl()
    {
        filter.impl = this;
        world.movable = &nonStatic;
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Only active bodies get new bounds each step; a static body that is
        // moved gets them in SetPose.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    }

    ~Impl()
    {
        for (auto& [id, body] : bodies) world.removeRigidBody(body->rigid.get());
    }

    Body* Find(BodyId id) const
    {
        const auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    void BuildShape(Body& body, const std::vector<ShapeDesc>& shapes)
    {
        body.parts.clear();
        if (shapes.empty()) {
            body.shape = std::make_unique<btEmptyShape>();
        } else if (shapes.size() == 1 && IsPlain(shapes.front())) {
            body.shape = MakeShape(shapes.front());
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (const ShapeDesc& s : shapes) {
                body.parts.push_back(MakeShape(s));
                compound->addChildShape(btTransform(ToBt(s.rotation), ToBt(s.center)), body.parts.back().get());
            }
            body.shape = std::move(compound);
        }
    }

    void Configure(Body& body)
    {
        btRigidBody& rigid = *body.rigid;
        int flags = rigid.getCollisionFlags()
            & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT
                | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        btScalar mass = 0.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        switch (body.type) {
        case BodyType::Static: flags |= btCollisionObject::CF_STATIC_OBJECT; break;
        case BodyType::Kinematic: flags |= btCollisionObject::CF_KINEMATIC_OBJECT; break;
        case BodyType::Dynamic:
            mass = body.mass > 0.0f ? body.mass : 1.0f;
            if (body.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
                inertia = btVector3(mass, mass, mass) * 0.01f;
            else
                body.shape->calculateLocalInertia(mass, inertia);
            break;
        }
        if (body.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rigid.setCollisionShape(body.shape.get());
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        // The few bodies of a kick never sleep, so contacts and kinematic pushes stay live.
        rigid.forceActivationState(body.type == BodyType::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.posedSinceStep = true;
        if (body.parked) std::erase(parkedBodies, &body);
        body.parked = false;

        if (body.type == BodyType::Dynamic && body.continuous && body.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            btVector3 lo, hi;
            body.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const btScalar smallest = std::min({half.x(), half.y(), half.z()});
            rigid.setCcdMotionThreshold(smallest * 0.5f);
            rigid.setCcdSweptSphereRadius(smallest * 0.8f);
        } else {
            rigid.setCcdMotionThreshold(0.0f);
        }
    }

    void ApplyGravityFlag(Body& body)
    {
        btRigidBody& rigid = *body.rigid;
        if (body.useGravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(world.getGravity());
        } else {
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }

    // A kinematic body that did not move during the last step has the zero
    // push velocity it will keep until it moves again, and the bounds it has.
    // Parked (asleep to Bullet), it skips the velocity and bounds updates of
    // every step; dynamic bodies still meet it as before. Moving it wakes it.
    void ParkUnmovedKinematics()
    {
        for (Body* body : nonStatic) {
            if (body->type != BodyType::Kinematic || body->parked) continue;
            if (body->posedSinceStep) {
                body->posedSinceStep = false;
                continue;
            }
            body->rigid->forceActivationState(ISLAND_SLEEPING);
            body->parked = true;
            parkedBodies.push_back(body);
        }
    }

    // Bullet would renew the bounds of an awake body at every step, which keeps
    // it among the broadphase's moving proxies (pairs there outlive a touch a
    // little; the ball's parries depend on it): the same bounds are handed in again.
    void RefreshParked()
    {
        for (Body* body : parkedBodies) {
            auto* proxy = static_cast<btDbvtProxy*>(body->rigid->getBroadphaseHandle());
            if (proxy) KeepMoving(proxy);
        }
    }

    // What btDbvtBroadphase::setAabb (Bullet 3.24) does with bounds the proxy's
    // moving leaf already holds: no change to the trees and no pair search, the
    // proxy only joins the list of this step's stage, which keeps it from being
    // moved to the resting tree. Anything else goes through setAabb itself, and
    // so does everything with another Bullet, whose setAabb may differ.
    void KeepMoving(btDbvtProxy* proxy)
    {
        constexpr bool knownBroadphase = BT_BULLET_VERSION == 324;
        const btDbvtVolume bounds = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        if (!knownBroadphase || proxy->stage == btDbvtBroadphase::STAGECOUNT || !proxy->leaf->volume.Contain(bounds)) {
            broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dispatcher);
            return;
        }
        ++broadphase.m_updates_call;
        btDbvtProxy*& from = broadphase.m_stageRoots[proxy->stage];
        if (proxy->links[0])
            proxy->links[0]->links[1] = proxy->links[1];
        else
            from = proxy->links[1];
        if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
        btDbvtProxy*& to = broadphase.m_stageRoots[broadphase.m_stageCurrent];
        proxy->stage = broadphase.m_stageCurrent;
        proxy->links[0] = nullptr;
        proxy->links[1] = to;
        if (to) to->links[0] = proxy;
        to = proxy;
    }

    void Unpark(Body& body)
    {
        body.posedSinceStep = true;
        if (!body.parked) return;
        body.parked = false;
        body.rigid->forceActivationState(DISABLE_DEACTIVATION);
        std::erase(parkedBodies, &body);
    }

    // Re-inserting drops the body's cached pairs, so new shapes, types and
    // filters take effect at the next step.
    void Reinsert(Body& body)
    {
        world.removeRigidBody(body.rigid.get());
        Configure(body);
        world.addRigidBody(body.rigid.get());
        ApplyGravityFlag(body);
    }

    static bool PairLess(const ContactReport& x, const ContactReport& y)
    {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    }

    void CollectContacts()
    {
        now.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int count = m->getNumContacts();
            if (count == 0) continue;
            int deepest = -1;
            for (int j = 0; j < count; ++j) {
                const btScalar d = m->getContactPoint(j).getDistance();
                if (d <= kTouchDistance && (deepest < 0 || d < m->getContactPoint(deepest).getDistance())) deepest = j;
            }
            if (deepest < 0) continue;
            // A manifold's bodies are in the world, and so in `bodies`.
            const Body* b0 = static_cast<const Body*>(m->getBody0()->getUserPointer());
            const Body* b1 = static_cast<const Body*>(m->getBody1()->getUserPointer());
            if (!b0 || !b1) continue;
            const BodyId id0 = b0->id;
            const BodyId id1 = b1->id;
            const btManifoldPoint& pt = m->getContactPoint(deepest);
            ContactReport r;
            r.a = std::min(id0, id1);
            r.b = std::max(id0, id1);
            r.trigger = b0->isTrigger || b1->isTrigger;
            r.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body1 towards body0.
            r.normal = ToGlm(id0 == r.a ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
            const Body* ba = r.a == id0 ? b0 : b1;
            const Body* bb = r.a == id0 ? b1 : b0;
            r.relativeVelocity = ba->velocityBeforeStep - bb->velocityBeforeStep;
            now.push_back(r);
        }
        // One report a pair, the first manifold's (a compound body may have
        // several). A handful of pairs: sorted in place by insertion, which
        // keeps equal pairs in order as a stable sort does, without its buffer.
        for (size_t i = 1; i < now.size(); ++i)
            for (size_t j = i; j > 0 && PairLess(now[j], now[j - 1]); --j)
                std::swap(now[j], now[j - 1]);
        now.erase(std::unique(now.begin(), now.end(),
                              [](const ContactReport& x, const ContactReport& y) { return x.a == y.a && x.b == y.b; }),
                  now.end());

        reports.clear();
        auto old = touching.begin();
        for (ContactReport& report : now) {
            while (old != touching.end() && PairLess(*old, report)) ++old;
            if (old != touching.end() && old->a == report.a && old->b == report.b) {
                report.phase = ContactPhase::Stay;
                report.relativeVelocity = old->relativeVelocity;
            } else {
                report.phase = ContactPhase::Begin;
            }
            reports.push_back(report);
        }
        auto next = now.begin();
        for (const ContactReport& report : touching) {
            while (next != now.end() && PairLess(*next, report)) ++next;
            if (next != now.end() && next->a == report.a && next->b == report.b) continue;
            ContactReport end;
            end.phase = ContactPhase::End;
            end.a = report.a;
            end.b = report.b;
            end.trigger = report.trigger;
            end.relativeVelocity = report.relativeVelocity;
            reports.push_back(end);
        }
        touching.swap(now);
    }
};

ShapeDesc ShapeDesc::Sphere(float radius, glm::vec3 center)
{
    ShapeDesc s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents, glm::vec3 center)
{
    ShapeDesc s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Cylinder(float radius, float height, Axis axis, glm::vec3 center)
{
    ShapeDesc s;
    s.kind = Kind::Cylinder;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, Axis axis, glm::vec3 center)
{
    ShapeDesc s = Cylinder(radius, height, axis, center);
    s.kind = Kind::Capsule;
    return s;
}

float PhysicsWorld::DefaultFixedStep() noexcept
{
#if defined(__ANDROID__)
    return 0.008f;
#else
    return 0.005f;
#endif
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc)
{
    auto body = std::make_unique<Impl::Body>();
    _impl->Wake();
    body->id = _impl->nextId++;
    body->type = desc.type;
    body->tag = desc.tag;
    body->userData = desc.userData;
    body->mass = desc.mass;
    body->isTrigger = desc.isTrigger;
    body->raycastTarget = desc.raycastTarget;
    body->useGravity = desc.useGravity;
    body->continuous = desc.continuous;
    _impl->BuildShape(*body, desc.shapes);

    const glm::vec3 position = IsFinite(desc.position) ? desc.position : glm::vec3(0.0f);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape.get());
    info.m_startWorldTransform = btTransform(ToBt(glm::normalize(desc.rotation)), ToBt(position));
    info.m_restitution = desc.restitution;
    info.m_friction = desc.friction;
    info.m_rollingFriction = desc.rollingFriction;
    info.m_linearDamping = std::clamp(desc.linearDamping, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(desc.angularDamping, 0.0f, 1.0f);
    body->rigid = std::make_unique<btRigidBody>(info);
    body->rigid->setUserIndex(int(body->id));
    body->rigid->setUserPointer(body.get());
    _impl->Configure(*body);
    _impl->world.addRigidBody(body->rigid.get());
    _impl->ApplyGravityFlag(*body);

    const BodyId id = body->id;
    if (body->type != BodyType::Static) _impl->nonStatic.push_back(body.get());
    _impl->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id)
{
    Impl::Body* body = _impl->Find(id);
    if (!body) return;
    _impl->Wake();
    _impl->world.removeRigidBody(body->rigid.get());
    for (auto it = _impl->ignored.begin(); it != _impl->ignored.end();) {
        const BodyId lo = BodyId(*it >> 32);
        const BodyId hi = BodyId(*it & 0xffffffffu);
        it = (lo == id || hi == id) ? _impl->ignored.erase(it) : std::next(it);
    }
    std::erase(_impl->parkedBodies, body);
    std::erase(_impl->nonStatic, body);
    _impl->bodies.erase(id);
}

bool PhysicsWorld::Exists(BodyId id) const { return _impl->Find(id) != nullptr; }
size_t PhysicsWorld::BodyCount() const { return _impl->bodies.size(); }

void PhysicsWorld::SetShapes(BodyId id, const std::vector<ShapeDesc>& shapes)
{
    Impl::Body* body = _impl->Find(id);
    if (!body) return;
    _impl->Wake();
    _impl->world.removeRigidBody(body->rigid.get());
    _impl->BuildShape(*body, shapes);
    _impl->Configure(*body);
    _impl->world.addRigidBody(body->rigid.get());
    _impl->ApplyGravityFlag(*body);
}

void PhysicsWorld::SetType(BodyId id, BodyType type, float mass)
{
    Impl::Body* body = _impl->Find(id);
    if (!body || (body->type == type && body->mass == mass)) return;
    _impl->Wake();
    const bool wasStatic = body->type == BodyType::Static;
    body->type = type;
    body->mass = mass;
    if (type != BodyType::Dynamic) {
        body->rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (type == BodyType::Static && !wasStatic) {
        std::erase(_impl->nonStatic, body);
        body->velocityBeforeStep = glm::vec3(0.0f);
    } else if (type != BodyType::Static && wasStatic) {
        // Kept oldest first, as bodies are made.
        auto& list = _impl->nonStatic;
        list.insert(std::find_if(list.begin(), list.end(), [&](const Impl::Body* b) { return b->id > id; }), body);
    }
    _impl->Reinsert(*body);
}

glm::vec3 PhysicsWorld::Position(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? ToGlm(body->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

void PhysicsWorld::GetPose(BodyId id, glm::vec3& position, glm::quat& rotation) const
{
    const Impl::Body* body = _impl->Find(id);
    if (!body) {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const btTransform& t = body->rigid->getWorldTransform();
    position = ToGlm(t.getOrigin());
    rotation = ToGlm(t.getRotation());
}

glm::quat PhysicsWorld::Rotation(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? ToGlm(body->rigid->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation)
{
    Impl::Body* body = _impl->Find(id);
    if (!body || !IsFinite(position)) return;
    _impl->Wake();
    const btTransform t(ToBt(glm::normalize(rotation)), ToBt(position));
    body->rigid->setWorldTransform(t);
    // A kinematic body keeps its interpolation pose: Bullet derives the push
    // velocity from the difference at the next step.
    if (body->type != BodyType::Kinematic)
        body->rigid->setInterpolationWorldTransform(t);
    else
        _impl->Unpark(*body);
    _impl->world.updateSingleAabb(body->rigid.get());
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& velocity)
{
    Impl::Body* body = _impl->Find(id);
    if (!body || body->type != BodyType::Dynamic || !IsFinite(velocity)) return;
    _impl->Wake();
    body->rigid->setLinearVelocity(ToBt(velocity));
    body->rigid->setInterpolationLinearVelocity(ToBt(velocity));
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& velocity)
{
    Impl::Body* body = _impl->Find(id);
    if (!body || body->type != BodyType::Dynamic || !IsFinite(velocity)) return;
    _impl->Wake();
    body->rigid->setAngularVelocity(ToBt(velocity));
}

void PhysicsWorld::AddImpulse(BodyId id, const glm::vec3& impulse)
{
    Impl::Body* body = _impl->Find(id);
    if (!body || body->type != BodyType::Dynamic || !IsFinite(impulse)) return;
    _impl->Wake();
    body->rigid->applyCentralImpulse(ToBt(impulse));
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity)
{
    Impl::Body* body = _impl->Find(id);
    if (!body) return;
    _impl->Wake();
    body->useGravity = useGravity;
    _impl->ApplyGravityFlag(*body);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular)
{
    Impl::Body* body = _impl->Find(id);
    if (body) body->rigid->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
}

void PhysicsWorld::SetMaterial(BodyId id, float restitution, float friction)
{
    Impl::Body* body = _impl->Find(id);
    if (!body) return;
    body->rigid->setRestitution(restitution);
    body->rigid->setFriction(friction);
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger)
{
    Impl::Body* body = _impl->Find(id);
    if (!body || body->isTrigger == isTrigger) return;
    _impl->Wake();
    body->isTrigger = isTrigger;
    _impl->Reinsert(*body);
}

void PhysicsWorld::SetTag(BodyId id, const std::string& tag)
{
    if (Impl::Body* body = _impl->Find(id)) body->tag = tag;
}

const std::string& PhysicsWorld::Tag(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? body->tag : kEmptyTag;
}

uint64_t PhysicsWorld::UserData(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? body->userData : 0;
}

BodyType PhysicsWorld::Type(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body ? body->type : BodyType::Static;
}

bool PhysicsWorld::IsTrigger(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    return body && body->isTrigger;
}

Bounds PhysicsWorld::GetBounds(BodyId id) const
{
    const Impl::Body* body = _impl->Find(id);
    if (!body || body->shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        return Bounds{body ? ToGlm(body->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f), glm::vec3(0.0f)};
    }
    btVector3 lo, hi;
    body->shape->getAabb(body->rigid->getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(ToGlm(lo), ToGlm(hi));
}

void PhysicsWorld::IgnoreCollision(BodyId a, BodyId b, bool ignore)
{
    Impl::Body* ba = _impl->Find(a);
    Impl::Body* bb = _impl->Find(b);
    if (!ba || !bb || a == b) return;
    const uint64_t key = PairKey(a, b);
    if (ignore == (_impl->ignored.count(key) != 0)) return;
    _impl->Wake();
    if (ignore) {
        _impl->ignored.insert(key);
        btBroadphaseProxy* pa = ba->rigid->getBroadphaseHandle();
        btBroadphaseProxy* pb = bb->rigid->getBroadphaseHandle();
        if (pa && pb) _impl->world.getPairCache()->removeOverlappingPair(pa, pb, &_impl->dispatcher);
    } else {
        _impl->ignored.erase(key);
        // The broadphase only reports pairs that start to overlap; re-insert so
        // an already overlapping pair is found again.
        _impl->Reinsert(*ba);
    }
}

bool PhysicsWorld::IsCollisionIgnored(BodyId a, BodyId b) const
{
    return _impl->ignored.count(PairKey(a, b)) != 0;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity)
{
    if (!IsFinite(gravity)) return;
    _impl->Wake();
    _impl->world.setGravity(ToBt(gravity));
}

bool PhysicsWorld::Step(float dt)
{
    if (!(dt > 0.0f) || !std::isfinite(dt)) return false;
    Impl& impl = *_impl;
    if (!impl.disturbed && impl.restSteps >= kRestSteps) {
        // Nothing moves and nothing changed: the touching pairs stay as they are.
        impl.reports.clear();
        for (const ContactReport& report : impl.touching) {
            ContactReport stay = report;
            stay.phase = ContactPhase::Stay;
            impl.reports.push_back(stay);
        }
        return false;
    }
    impl.disturbed = false;
    for (Impl::Body* body : impl.nonStatic) body->velocityBeforeStep = ToGlm(body->rigid->getLinearVelocity());
    impl.RefreshParked();
    impl.world.stepSimulation(dt, 0);
    impl.ParkUnmovedKinematics();
    impl.CollectContacts();

    bool resting = true;
    for (const Impl::Body* body : impl.nonStatic) {
        if (body->type != BodyType::Dynamic) continue;
        if (body->rigid->getLinearVelocity().length2() > kRestSpeed2
            || body->rigid->getAngularVelocity().length2() > kRestSpin2) {
            resting = false;
            break;
        }
    }
    impl.restSteps = resting ? impl.restSteps + 1 : 0;
    return true;
}

const std::vector<ContactReport>& PhysicsWorld::Contacts() const noexcept { return _impl->reports; }

bool PhysicsWorld::IsResting() const noexcept { return !_impl->disturbed && _impl->restSteps >= kRestSteps; }

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, bool hitTriggers) const
{
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !IsFinite(origin) || !IsFinite(direction)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e6f;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        const Impl* impl;
        bool triggers;
        Callback(const btVector3& f, const btVector3& t, const Impl* i, bool trig)
            : ClosestRayResultCallback(f, t), impl(i), triggers(trig) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Impl::Body* body = impl->Find(BodyId(obj->getUserIndex()));
            return body && body->raycastTarget && (triggers || !body->isTrigger);
        }
    };
    Callback callback(from, to, _impl.get(), hitTriggers);
    // Static and kinematic bodies live in the static filter group; the ray sees every group.
    callback.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    _impl->world.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.m_collisionObject) return std::nullopt;

    const BodyId id = BodyId(callback.m_collisionObject->getUserIndex());
    const Impl::Body* body = _impl->Find(id);
    if (!body) return std::nullopt;
    RaycastHit hit;
    hit.body = id;
    hit.tag = body->tag;
    hit.userData = body->userData;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld);
    hit.distance = reach * float(callback.m_closestHitFraction);
    return hit;
}

} // namespace engine
