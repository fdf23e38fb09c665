#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "screens/LeaguesSMLoader_ItemLoader.h"
#include "screens/PreloadSMLoader.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

TEST(PreloadSMLoaderTest, TheBarClimbsToEachTargetAndIsDoneOnlyAfterTheLastStep)
{
    testing_support::HeadlessGame game;
    engine::GameObject* root = App::PreloadSMLoader::CreateTemplate(nullptr);
    auto* preload = root->GetComponent<App::PreloadSMLoader>();
    ASSERT_TRUE(preload && preload->_slider);
    ASSERT_FLOAT_EQ(preload->_slider->MaxValue(), 100.f);

    preload->UpdateSlider(10);
    preload->UpdateSlider(10);
    game.Advance(1.0);
    EXPECT_FLOAT_EQ(preload->_slider->Value(), 20.f);
    preload->UpdateSlider(15);
    game.Advance(1.0);
    EXPECT_FLOAT_EQ(preload->_slider->Value(), 35.f);
    EXPECT_FALSE(preload->IsDone());

    preload->UpdateSlider(0);
    // One unit a frame at most: 65 more frames to the end.
    game.RunFrames(60);
    EXPECT_FALSE(preload->IsDone());
    game.RunFrames(10);
    EXPECT_TRUE(preload->IsDone());
    EXPECT_FLOAT_EQ(preload->_slider->Value(), 100.f);
}

TEST(LeaguesSMLoaderItemTest, ProgressIsAPercentInItsShortestForm)
{
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.f, ""}, {0.5f, "50%"}, {0.375f, "37.5%"}, {1.f, "100%"}, {0.03f, "3%"}, {0.33f, "33%"}};
    for (const auto& c : cases)
        EXPECT_EQ(App::LeaguesSMLoader_ItemLoader::GetProgressPercent(c.progress), c.text) << c.progress;
}

} // namespace
