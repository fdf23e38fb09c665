/*
 * Component lifecycles are driven one frame at a time in a headless game and checked through what
 * the components leave behind: a shared call list, counters or captured log text. Creating,
 * attaching and activating take effect at once, while Start, Update and the removal of destroyed
 * objects wait for RunFrames, so where a test runs its frames decides what it may expect. Some
 * tests empty the call list midway to compare only the later calls. The same split between now and
 * the end of the frame underlies the checks on refs, searches, scene switches and changes made
 * during Update.
 */
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::HeadlessGame;

// Kept outside the probes so that the calls of a destroyed probe can still be read.
std::vector<std::string> g_calls;

// Appends "name:hook" for every hook, so a test can compare whole sequences.
class Probe : public Component {
public:
    explicit Probe(std::string name) : _name(std::move(name)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        // Only the first Update is written down, which keeps the expected sequences short however
        // many frames run. The counter goes on, so tests can still count frames.
        ++updates;
        if (updates == 1)
            Note("Update");
    }
    void LateUpdate() override
    {
        // Update has already run in this frame, so the counter is 1 in the first frame and 2 in
        // the second, where nothing more is noted.
        if (updates == 1)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_calls.push_back(_name + ":" + hook); }
    std::string _name;
};

// The game is a member, so each test gets a new one, built before SetUp empties the call list.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    HeadlessGame game;
};

TEST_F(LifecycleTest, HooksRunInTheirDocumentedOrder)
{
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    // Both hooks run inside AddComponent because the object is active. Start is still missing, as
    // no frame has run.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    game.RunFrames(2);
    // Switching off and on gives one OnDisable and one OnEnable straight away. Awake and Start do
    // not come a second time, as the full sequence below shows.
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(g_calls.back(), "a:OnEnable") << "destruction waits for the end of the frame";
    game.RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                                 "a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation)
{
    GameObject* parent = GameObject::Create("P");
    // The parent is off before the child gets its probe. The child itself is never switched off,
    // so this shows that activity is inherited and that a component below an inactive parent gets
    // no hook at all, not even Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    auto* probe = child->AddComponent<Probe>("c");
    game.RunFrames(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(probe->updates, 0);
    parent->SetActive(true);
    game.RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyAfterwards)
{
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>("c");
    parent->AddComponent<Probe>("p");
    Ref<GameObject> parentRef = parent;
    // The refs cover an object, a component and a transform. Only the parent is destroyed below,
    // so the last two show that its whole subtree goes with it.
    Ref<Probe> childProbe = child->GetComponent<Probe>();
    Ref<Transform> childTransform = &child->GetTransform(); // follows its owner
    g_calls.clear();

    Destroy(parent);
    Destroy(parent); // twice is harmless
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    // A Ref has two answers: it converts to true while the object exists, but IsUsable turns false
    // as soon as Destroy is called on the object or on a parent of it.
    EXPECT_FALSE(parentRef.IsUsable());
    EXPECT_TRUE(childTransform);
    EXPECT_FALSE(childTransform.IsUsable());
    EXPECT_EQ(GameObject::Find("C"), nullptr) << "a destroying object is no longer found";
    game.RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childProbe);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}))
        << "children go first";
    EXPECT_EQ(game.GetEngine().GetWorld().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, HierarchyKeepsWorldPlacementWhenAsked)
{
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetLocalPosition({1, 2, 3});
    a->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetPosition({5, 0, 0});
    // With true, the world position stays and the local one is worked out again: A is at x 1 with
    // scale 2, so world x 5 becomes local (5 - 1) / 2 = 2.
    b->SetParent(a, true);
    EXPECT_NEAR(b->GetTransform().Position().x, 5.f, 1e-5f);
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, 2.f, 1e-5f);
    GameObject* c = GameObject::Create("C");
    c->GetTransform().SetLocalPosition({1, 0, 0});
    // With false, the local position stays and the world one follows: local x 1 under A gives 1 +
    // 2 * 1 = 3.
    c->SetParent(a, false);
    EXPECT_NEAR(c->GetTransform().Position().x, 3.f, 1e-5f);
    EXPECT_EQ(a->FindChild("C"), c);
    EXPECT_EQ(c->Path(), "A/C");
    // B was attached first, so C has to move ahead of it to become child 0.
    c->SetSiblingIndex(0);
    EXPECT_EQ(a->Child(0), c);
    // C is already a child of A. A refused call leaves A as a root.
    a->SetParent(c); // a cycle is refused
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadsKeepOnlyMarkedObjects)
{
    int builds = 0;
    SceneManager::Register("One", [&] {
        ++builds;
        GameObject::Create("FromOne")->AddComponent<Probe>("one");
    });
    SceneManager::Register("Two", [&] { GameObject::Create("FromTwo"); });
    // This load builds the scene at once, so its probe has run Awake and OnEnable before the list
    // is emptied. That is why the expected calls below begin with Start.
    SceneManager::LoadSceneNow("One");
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", kept);
    DontDestroyOnLoad(keptChild); // marks its root
    g_calls.clear();

    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("FromOne"), nullptr) << "the switch waits for the end of the frame";
    game.RunFrames(1);
    EXPECT_EQ(GameObject::Find("FromOne"), nullptr);
    EXPECT_NE(GameObject::Find("FromTwo"), nullptr);
    EXPECT_NE(GameObject::Find("KeptChild"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one:Start", "one:Update", "one:LateUpdate", "one:OnDisable",
                                                 "one:OnDestroy"}))
        << "the old scene lives through its last frame";
    // Loading the second scene must not run the first one's builder again.
    EXPECT_EQ(builds, 1);
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyActiveLiveComponents)
{
    GameObject* off = GameObject::Create("Off");
    auto* hidden = off->AddComponent<Probe>("hidden");
    off->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    // Passing true takes inactive objects into the search as well.
    EXPECT_EQ(FindObjectOfType<Probe>(true), hidden);
    GameObject* on = GameObject::Create("On");
    auto* shown = on->AddComponent<Probe>("shown");
    EXPECT_EQ(FindObjectOfType<Probe>(), shown);
    Destroy(on);
    // No frame has run since Destroy, so the object still exists, yet the search skips it. The
    // hidden probe is there too, but inactive.
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

// An interface that is not a component: what a lower layer of a game looks
// up without knowing the component that implements it.
class Greeter {
public:
    virtual ~Greeter() = default;
    [[nodiscard]] virtual std::string Greeting() const = 0;
};

// With two base classes, the Greeter part lies at another address than the Component part. A cast
// between them must therefore adjust the pointer, which a search by interface depends on.
class GreetingProbe : public Component, public Greeter {
public:
    explicit GreetingProbe(std::string text) : _text(std::move(text)) {}
    [[nodiscard]] std::string Greeting() const override { return _text; }

private:
    std::string _text;
};

TEST_F(LifecycleTest, FindObjectOfTypeFindsComponentsByAnInterfaceTheyImplement)
{
    EXPECT_EQ(FindObjectOfType<Greeter>(), nullptr);
    GameObject* leaving = GameObject::Create("Leaving");
    leaving->AddComponent<GreetingProbe>("bye");
    // The destroyed greeter was created first, and a plain probe comes before the live greeter on
    // the host, so the search has to pass both to reach "hello".
    Destroy(leaving);
    GameObject* host = GameObject::Create("Host");
    host->AddComponent<Probe>("plain");
    host->AddComponent<GreetingProbe>("hello");
    const Greeter* found = FindObjectOfType<Greeter>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Greeting(), "hello") << "a destroyed implementation is passed over";
}

// A derived class: its answers are its own, not its base's.
class LoudGreetingProbe : public GreetingProbe {
public:
    using GreetingProbe::GreetingProbe;
};

TEST_F(LifecycleTest, ComponentCastsKeptByClassAnswerAsDynamicCastForEveryObject)
{
    // Each class asked for each type twice over, on two objects each: a kept
    // answer must still give every object its own (adjusted) pointer.
    std::vector<Component*> components;
    for (const char* name : {"A", "B"}) {
        GameObject* go = GameObject::Create(name);
        components.push_back(go->AddComponent<Probe>(name));
        components.push_back(go->AddComponent<GreetingProbe>(name));
        components.push_back(go->AddComponent<LoudGreetingProbe>(name));
    }
    // The first round can fill the kept answers and the second has to read them back unchanged.
    // Types a component does not have are compared too, so a kept null is checked like a kept
    // match.
    for (int round = 0; round < 2; ++round) {
        for (Component* c : components) {
            SCOPED_TRACE(c->TypeName());
            EXPECT_EQ(ComponentAs<Greeter>(c), dynamic_cast<Greeter*>(c));
            EXPECT_EQ(ComponentAs<GreetingProbe>(c), dynamic_cast<GreetingProbe*>(c));
            EXPECT_EQ(ComponentAs<LoudGreetingProbe>(c), dynamic_cast<LoudGreetingProbe*>(c));
            EXPECT_EQ(ComponentAs<Probe>(c), dynamic_cast<Probe*>(c));
        }
    }
    // Index 2 is the loud probe on object A, which also carries a plain greeting probe. That makes
    // two matches for the base type and one for the derived type.
    GameObject* loud = components[2]->GetGameObject();
    EXPECT_EQ(loud->GetComponents<GreetingProbe>().size(), 2u) << "the base's answer counts the derived class in";
    EXPECT_EQ(loud->GetComponent<LoudGreetingProbe>(), components[2]);
    // A class first attached after a search for it found nothing is found.
    class LateProbe : public Component {};
    // The class is local to this test, so nothing can have attached it before. The empty answer
    // here must not be kept once the first one is added.
    EXPECT_EQ(FindObjectOfType<LateProbe>(), nullptr);
    auto* late = GameObject::Create("Late")->AddComponent<LateProbe>();
    EXPECT_EQ(FindObjectOfType<LateProbe>(), late);
}

TEST_F(LifecycleTest, FindObjectOfTypeLooksPastDestroyedMatchesInTheSameRoot)
{
    // One root whose first matches are on their way out: a destroyed child
    // object, then a destroyed component next to a live one.
    GameObject* root = GameObject::Create("Root");
    GameObject* leaving = GameObject::Create("Leaving", root);
    leaving->AddComponent<Probe>("leaving");
    GameObject* mixed = GameObject::Create("Mixed", root);
    auto* removed = mixed->AddComponent<Probe>("removed");
    auto* kept = mixed->AddComponent<Probe>("kept");
    GameObject* later = GameObject::Create("Later", root);
    auto* last = later->AddComponent<Probe>("last");

    // No frame runs in this test, so every destroyed match stays in the hierarchy and must be
    // stepped over. The answer moves from "kept" to "last", and is null once the root is marked,
    // because that takes in all its children.
    Destroy(leaving);
    Destroy(removed);
    EXPECT_EQ(FindObjectOfType<Probe>(), kept);
    Destroy(kept);
    EXPECT_EQ(FindObjectOfType<Probe>(), last);
    Destroy(root);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, PrefabsBuildUnderTheirParent)
{
    // The builder receives the parent and has to hand it on to the root it creates. Instantiate
    // returns that root, which the checks below find under the holder.
    Prefabs::Register("Dialog", [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("Dialog", parent);
        GameObject::CreateUI("CloseBtn", root);
        return root;
    });
    GameObject* holder = GameObject::Create("Holder");
    GameObject* dialog = Instantiate("Dialog", holder);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Parent(), holder);
    EXPECT_NE(dialog->GetRectTransform(), nullptr);
    EXPECT_NE(holder->FindChild("Dialog/CloseBtn"), nullptr);
    // An unregistered name gives null instead of an empty object.
    EXPECT_EQ(Instantiate("Missing", holder), nullptr);
}

// A component that destroys itself and creates another during Update.
class Spawner : public Component {
protected:
    void Update() override
    {
        GameObject::Create("Spawned")->AddComponent<Probe>("spawned");
        // The component is still inside its own Update here. That works because destruction waits
        // for the end of the frame, so the object outlives this call.
        Destroy(GetGameObject());
    }
};

TEST_F(LifecycleTest, StructuralChangesDuringUpdateAreSafe)
{
    GameObject::Create("S")->AddComponent<Spawner>();
    game.RunFrames(1);
    EXPECT_EQ(GameObject::Find("S"), nullptr);
    ASSERT_NE(GameObject::Find("Spawned"), nullptr);
    game.RunFrames(1);
    // Two frames have run since the spawner was made. Had the new probe joined the frame that
    // created it, the count would be 2.
    EXPECT_EQ(GameObject::Find("Spawned")->GetComponent<Probe>()->updates, 1)
        << "a component added during Update starts in the next frame";
}

// Counts its hooks; the base class has none of its own, so the loop learns
// that only for classes that really lack a hook.
class Counter : public Component {
public:
    int fixed = 0, updates = 0, lates = 0;

protected:
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};
class Bare : public Component {};
// Its base has no hooks, so a finding that Bare has no Update must not be carried over to this
// class.
class UpdateOnly : public Bare {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// The loop stops calling the empty default hooks; that must never cost a real
// hook its call, whatever comes and goes around it.
TEST_F(LifecycleTest, EveryRealHookKeepsRunningWhileOthersComeAndGo)
{
    GameObject* host = GameObject::Create("Host");
    auto* a = host->AddComponent<Counter>();
    host->AddComponent<Bare>();
    auto* u = host->AddComponent<UpdateOnly>();
    game.RunFrames(3);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(a->lates, 3);
    // Only growth is asked of the fixed hook, since its count need not equal the number of frames.
    EXPECT_GT(a->fixed, 0);
    EXPECT_EQ(u->updates, 3);

    // Disabled and enabled again, a component keeps its hooks.
    a->SetEnabled(false);
    game.RunFrames(2);
    EXPECT_EQ(a->updates, 3);
    a->SetEnabled(true);
    game.RunFrames(1);
    EXPECT_EQ(a->updates, 4);
    EXPECT_EQ(a->lates, 4);

    // Components added and destroyed between frames: the rest still run, in creation order.
    GameObject* other = GameObject::Create("Other");
    auto* b = other->AddComponent<Counter>();
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Counter>();
    game.RunFrames(1);
    EXPECT_EQ(b->updates, 1);
    Destroy(doomed->GetGameObject());
    game.RunFrames(1);
    auto* c = other->AddComponent<UpdateOnly>();
    game.RunFrames(2);
    // The totals follow from the frames each one was enabled for: a has 3 + 1 + 1 + 1 + 2 = 8,
    // having missed two while disabled, b has 1 + 1 + 2 = 4, c has the last 2, and u has all 3 + 2
    // + 1 + 1 + 1 + 2 = 10.
    EXPECT_EQ(a->updates, 8);
    EXPECT_EQ(b->updates, 4);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(u->updates, 10);
    const int fixedBefore = a->fixed;
    game.RunFrames(1);
    EXPECT_GT(a->fixed, fixedBefore);
}

// Throws from its hooks: a std::exception from Update and LateUpdate, anything else from FixedUpdate.
class Thrower : public Component {
protected:
    // An int carries no message, so the log can only speak of an unknown exception.
    void FixedUpdate() override { throw 7; }
    void Update() override { throw std::runtime_error("boom"); }
    void LateUpdate() override { throw std::logic_error("late"); }
};

// A hook that throws is logged with its class and hook, and the pass goes on
// with the components after it.
TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndThePassGoesOn)
{
    testing_support::LogCapture log;
    GameObject* host = GameObject::Create("Host");
    host->AddComponent<Thrower>();
    // Attached behind the thrower, so its hooks are reached only if the pass survives the throw.
    // Counts of 2 after two frames show that neither frame was cut short.
    auto* after = host->AddComponent<Counter>();
    game.RunFrames(2);
    EXPECT_EQ(after->updates, 2);
    EXPECT_EQ(after->lates, 2);
    EXPECT_GT(after->fixed, 0);
    EXPECT_TRUE(log.Contains(LogPriority::Error, "[Thrower] [Update] threw: boom")) << log.All();
    EXPECT_TRUE(log.Contains(LogPriority::Error, "[Thrower] [LateUpdate] threw: late"));
    EXPECT_TRUE(log.Contains(LogPriority::Error, "[Thrower] [FixedUpdate] threw an unknown exception"));
}

} // namespace
