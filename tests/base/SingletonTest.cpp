/*
 * Exercises how singleton components are found, created and kept alive in a headless game. Ins()
 * looks among the active objects and remembers its answer, while InitInstance() builds a new
 * object under a holder that several singleton types share and that survives scene loads. A
 * HeadlessGame has to exist before objects are made, and destroyed objects go away only once a
 * frame has run, which is why the tests step frames between destroying and looking again.
 */
#include "base/ImmortalObjectsHolderLoader.h"
#include "base/Singleton.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace App::Test {
class SceneManagerProbe : public Legacy::Singleton<SceneManagerProbe> {};
class HelperProbe : public Legacy::Singleton<HelperProbe> {};
class LateProbe : public Legacy::Singleton<LateProbe> {};
} // namespace App::Test

namespace {

using App::Legacy::ImmortalObjectsHolderLoader;
using App::Test::HelperProbe;
using App::Test::LateProbe;
using App::Test::SceneManagerProbe;
using testing_support::HeadlessGame;
using testing_support::LogCapture;

TEST(Singleton, FoundLazilyAndSearchedAgainOnceDestroyed)
{
    HeadlessGame game;
    // Ins() only looks: with no component in the scene it gives null and does not create one.
    EXPECT_EQ(SceneManagerProbe::Ins(), nullptr);

    auto* inactive = engine::GameObject::Create("Inactive");
    inactive->SetActive(false);
    inactive->AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Ins(), nullptr); // only active objects count

    auto* first = engine::GameObject::Create("First")->AddComponent<SceneManagerProbe>();
    // Both components exist before the next lookup, which gives the one created first.
    auto* second = engine::GameObject::Create("Second")->AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Ins(), first);

    engine::Destroy(first->GetGameObject());
    EXPECT_EQ(SceneManagerProbe::Ins(), first); // still there until the end of the frame
    // Without this frame the destroyed component would still be found, so the lookup could not
    // move on to the second one.
    game.RunFrames(1);
    EXPECT_EQ(SceneManagerProbe::Ins(), second);
}

// A search that found nothing is not repeated every call (a HUD asked each
// frame and walked the whole scene), yet what comes later is still found:
// a new component, or an object holding one made active.
TEST(Singleton, AMissIsRememberedUntilSomethingNewCouldBeFound)
{
    HeadlessGame game;
    auto* parked = engine::GameObject::Create("Parked");
    parked->SetActive(false);
    auto* waiting = parked->AddComponent<LateProbe>();
    EXPECT_EQ(LateProbe::Ins(), nullptr);
    EXPECT_EQ(LateProbe::Ins(), nullptr);

    // No component is added here, so activation alone has to be enough to end the remembered miss.
    parked->SetActive(true);
    EXPECT_EQ(LateProbe::Ins(), waiting);
    engine::Destroy(parked);
    game.RunFrames(1);
    EXPECT_EQ(LateProbe::Ins(), nullptr);

    auto* holder = engine::GameObject::Create("Holder");
    (void)engine::GameObject::Create("Child", holder);
    // New objects without the component, even one with a parent, give the search nothing to find.
    EXPECT_EQ(LateProbe::Ins(), nullptr);
    // The object is older than the last miss and only the component is new, so adding a component
    // must end the miss as well.
    auto* added = holder->AddComponent<LateProbe>();
    EXPECT_EQ(LateProbe::Ins(), added);

    // Other classes coming and going leave a miss a miss; one made active
    // with its parent is found.
    engine::Destroy(holder);
    game.RunFrames(1);
    auto* top = engine::GameObject::Create("Top");
    top->SetActive(false);
    // The nested object is not switched off itself; its inactive parent is what keeps it from
    // being found.
    auto* nested = engine::GameObject::Create("Nested", top)->AddComponent<LateProbe>();
    EXPECT_EQ(LateProbe::Ins(), nullptr);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject::Create("Other")->AddComponent<HelperProbe>();
        EXPECT_EQ(LateProbe::Ins(), nullptr);
    }
    top->SetActive(true);
    EXPECT_EQ(LateProbe::Ins(), nested);
}

TEST(Singleton, InitInstancePutsTheObjectUnderTheImmortalHolder)
{
    HeadlessGame game;
    LogCapture log;
    HelperProbe::InitInstance();
    HelperProbe* helper = HelperProbe::Ins();
    ASSERT_NE(helper, nullptr);
    engine::GameObject* object = helper->GetGameObject();
    EXPECT_EQ(object->Name(), "HelperProbe");
    // Stops here if there is no parent, because the next lines read through that pointer.
    ASSERT_NE(object->Parent(), nullptr);
    EXPECT_EQ(object->Parent()->Name(), "ImmortalObjectsHolder");
    EXPECT_TRUE(object->Parent()->CompareTag("ImmortalObjectsHolder"));
    EXPECT_NE(object->Parent()->GetComponent<ImmortalObjectsHolderLoader>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Success, "[HelperProbe] [InitInstance]"));

    // A second call only complains.
    HelperProbe::InitInstance();
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[HelperProbe] [InitInstance] This type already has an instance"));
    // The refused call must not leave a second component behind.
    EXPECT_EQ(engine::FindObjectsOfType<HelperProbe>().size(), 1u);

    // Another type shares the same holder.
    SceneManagerProbe::InitInstance();
    EXPECT_EQ(SceneManagerProbe::Ins()->GetGameObject()->Parent(), object->Parent());
}

TEST(Singleton, ImmortalObjectsSurviveSceneLoads)
{
    HeadlessGame game;
    engine::SceneManager::Register("Stadium", [] { engine::GameObject::Create("Pitch"); });
    engine::GameObject::Create("BootOnly");
    HelperProbe::InitInstance();
    HelperProbe* helper = HelperProbe::Ins();
    engine::SceneManager::LoadScene("Stadium");
    game.RunFrames(2);
    // BootOnly has to be gone, or the helper's survival below would prove nothing about a scene
    // change.
    EXPECT_EQ(engine::GameObject::Find("BootOnly"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Pitch"), nullptr);
    EXPECT_EQ(HelperProbe::Ins(), helper);
}

TEST(Singleton, ASecondHolderDestroysItselfWithItsChildren)
{
    HeadlessGame game;
    HelperProbe::InitInstance();
    auto* extra = engine::GameObject::Create("Extra");
    engine::GameObject::Create("ExtraChild", extra);
    extra->AddComponent<ImmortalObjectsHolderLoader>();
    // The extra holder does not get the tag that marks the real one, even before it is destroyed.
    EXPECT_FALSE(extra->CompareTag("ImmortalObjectsHolder"));
    game.RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Extra"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("ExtraChild"), nullptr);
    // The holder left over is the first one, since the helper that lives under it is still found
    // below.
    EXPECT_EQ(engine::FindObjectsOfType<ImmortalObjectsHolderLoader>().size(), 1u);
    EXPECT_NE(HelperProbe::Ins(), nullptr);
}

} // namespace
