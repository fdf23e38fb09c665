// Broken contracts stop the debug and sanitizer builds at once, naming what
// broke, instead of going on quietly.
#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class ContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!VANTARO_ASSERTS)
            GTEST_SKIP() << "contracts are checked in the debug and sanitizer builds only";
        // The threadsafe style starts the test program again for each death check instead of only
        // forking it, which stays reliable when other threads are running.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(ContractTest, AFailedAssertNamesTheFileAndTheMessage)
{
    const int answer = 41;
    // The text is a regular expression: the line number may be anything, and the brackets around
    // the condition are escaped to match literally.
    EXPECT_DEATH(VANTARO_ASSERT(answer == 42, "the answer is 42"),
                 "ContractTest.cpp:[0-9]+: contract broken: the answer is 42 \\(answer == 42\\)");
    VANTARO_ASSERT(answer == 41, "holds, so nothing happens");
}

TEST_F(ContractTest, TheSceneWithoutAWorldStops)
{
    // This test makes no HeadlessGame, and a world left over from elsewhere would keep the next
    // line from stopping.
    ASSERT_FALSE(World::HasCurrent());
    EXPECT_DEATH((void)World::Current(), "no world: make the Engine");
}

TEST_F(ContractTest, AnEmptyRefCannotBeUsed)
{
    testing_support::HeadlessGame game;
    Ref<GameObject> never;
    EXPECT_DEATH((void)*never, "Ref used after its object was deleted, or never set");

    Ref<GameObject> gone = GameObject::Create("Gone");
    Destroy(gone.Get());
    // Destroy only marks the object. The frame has to end before the Ref turns empty.
    game.RunFrames(1);
    ASSERT_FALSE(gone);
    EXPECT_DEATH((void)gone->Name(), "Ref used after its object was deleted");
}

} // namespace
