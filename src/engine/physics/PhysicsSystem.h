// The scene's side of the physics world: one body per object with colliders
// or a Rigidbody, kept in step with the transforms, and contact callbacks
// delivered to the components of both objects. It lives on a hidden object
// kept across scene loads, made on first use, and steps once per fixed step
// through the engine's FixedStep hook (after every FixedUpdate of that step).
// Bodies with a Rigidbody follow their transforms at every step; static
// colliders once a frame.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Component.h"

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Rigidbody;

struct PhysicsHit {
    GameObject* gameObject = nullptr; // valid until the end of the frame
    Collider* collider = nullptr;
    std::string tag;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem final : public Component {
public:
    // The system of the current world, made (with its hook) when missing.
    [[nodiscard]] static PhysicsSystem* Current();
    // The system if one exists; for code that must not make one (teardown).
    [[nodiscard]] static PhysicsSystem* Existing() noexcept;

    [[nodiscard]] PhysicsWorld& GetWorld() noexcept { return _world; }

    // Transforms in, one step of `dt`, bodies out, then the contact callbacks.
    void Step(float dt);

    [[nodiscard]] std::optional<PhysicsHit> Raycast(const Ray& ray, float maxDistance, bool hitTriggers) const;
    void IgnoreCollision(GameObject& a, GameObject& b, bool ignore);
    [[nodiscard]] BodyId BodyOf(const GameObject& object) const;

    // Called by colliders and rigid bodies when they start, change or stop.
    void Attach(GameObject& object);
    void Refresh(GameObject& object);
    // `leaving` is the component on its way out (still listed on the object).
    void Detach(GameObject& object, const Component* leaving);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        uint64_t key = 0; // the object's instance id
        GameObject* object = nullptr;
        Ref<GameObject> life; // reads empty if the object was deleted
        BodyId body = kNoBody;
        bool dynamic = false;
        bool hasRigidbody = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        // The transform clock when the pose above was read: no stamp up the
        // chain above it, no move to copy in.
        uint64_t seenStamp = 0;
        // The body's pose when last copied out: an unmoved body is not copied again.
        bool bodyPoseKnown = false;
        glm::vec3 bodyPosition{0.0f};
        glm::quat bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void Rebuild(GameObject& object, const Component* leaving);
    void SyncIn();
    // Reads the pose of a body whose chain has a newer stamp and hands a move on.
    void SyncMoved(Entry& entry);
    void SyncOut();
    void Dispatch(const std::vector<ContactReport>& reports);

    PhysicsWorld _world;
    std::map<uint64_t, Entry> _entries;             // by object instance id: a stable order
    std::unordered_map<BodyId, Entry*> _byBody;     // into _entries, whose nodes stay put
    // Every entry, and the ones with a Rigidbody (synced at every step), in
    // the order of _entries: a walk over a list is cheaper than over the tree.
    // Remade after entries come or go.
    std::vector<Entry*> _all;
    std::vector<Entry*> _moving;
    bool _listsDirty = true;
    // The body of the object last asked for (a ball's Rigidbody reads its pose
    // and velocity several times a step), forgotten when entries come or go.
    mutable bool _askedKnown = false;
    mutable uint64_t _askedKey = 0;
    mutable BodyId _askedBody = kNoBody;
    void EntriesChanged() noexcept;
    // The transform clock after the last SyncIn: unmoved, nothing is re-read.
    uint64_t _syncedClock = 0;
    void RefreshLists();
    const std::vector<Entry*>& All();
    const std::vector<Entry*>& Moving();
    std::set<std::pair<uint64_t, uint64_t>> _ignored; // object instance ids, smaller first
    Engine* _engine = nullptr; // the loop the hook went into
    int _hookId = 0;
    int64_t _lastStaticSyncFrame = -1;
    std::vector<ContactReport> _dispatching; // kept between steps: no allocation per step
    std::vector<GameObject*> _rescaled;
};

} // namespace engine
