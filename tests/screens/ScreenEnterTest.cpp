#include "ScreensFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "screens/HomeSMLoader.h"
#include "screens/SMLoader.h"

#include <gtest/gtest.h>

namespace {

using App::SMLoader;

class ScreenEnterTest : public screens_test::ScreensFixture {};

// A screen's panel slides in with the input locked and takes taps as soon as
// the slide's time is up (Home's first tap came a second after it showed).
TEST_F(ScreenEnterTest, TheHomePanelSlidesInAndUnlocksTheInputAfterTheEnterDuration)
{
    engine::GameObject* home = App::HomeSMLoader::CreateTemplate(gui->GetGameObject());
    engine::GameObject* mid = home->FindChild("Mid");
    ASSERT_NE(mid, nullptr);
    const float startX = mid->GetRectTransform()->anchoredPosition.x;
    ASSERT_FLOAT_EQ(startX, SMLoader::START_MID_X);

    bool entered = false;
    auto* screen = home->GetComponent<App::HomeSMLoader>();
    screen->StartCoroutine([](SMLoader* s, bool* done) -> engine::Task {
        co_await s->IEInit();
        *done = true;
    }(screen, &entered));

    game.Advance(0.6 * SMLoader::ENTER_DURATION);
    EXPECT_TRUE(gui->IsLocked());
    EXPECT_FALSE(entered);
    EXPECT_LT(mid->GetRectTransform()->anchoredPosition.x, 0.1f * startX) << "an ease-out slide is nearly there";

    game.Advance(0.5 * SMLoader::ENTER_DURATION);
    EXPECT_TRUE(entered);
    EXPECT_FALSE(gui->IsLocked());
    EXPECT_FLOAT_EQ(mid->GetRectTransform()->anchoredPosition.x, 0.f);
    EXPECT_LE(SMLoader::ENTER_DURATION, 0.5f);
}

} // namespace
