// The two first-time guides: their texts from the current language and the
// finger's path and timing.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "match/CatchGuideLoader.h"
#include "match/GuideArt.h"
#include "match/ShootGuideLoader.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

TEST(GuideTest, ShootGuideSlidesAtConstantSpeedThenPausesAndStartsAgain)
{
    testing_support::HeadlessGame game(1, 0.01);
    engine::GameObject* root = engine::GameObject::CreateUI("Guides");
    engine::GameObject* object = App::ShootGuideLoader::Build(root);
    auto* guide = object->GetComponent<App::ShootGuideLoader>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->GetRefs().msgText.Get(), nullptr);
    const glm::vec2 a = guide->GetRefs().startPos, b = guide->GetRefs().endPos;
    ASSERT_GT(glm::distance(a, b), 100.0f);
    game.RunFrames(1);
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a), glm::distance(a, b) * 0.02f);
    game.Advance(0.5);
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, (a + b) * 0.5f), glm::distance(a, b) * 0.03f);
    game.Advance(0.75); // 1.25 s: held at the end
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, b), 1.0f);
    game.Advance(0.35); // 1.6 s: moving again from the start
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a), glm::distance(a, b) * 0.15f);
}

TEST(GuideTest, CatchGuideWaitsHalfASecondThenEasesTowardsTheLeftAreaForever)
{
    testing_support::HeadlessGame game(1, 0.01);
    engine::GameObject* root = engine::GameObject::CreateUI("Guides");
    auto* guide = App::CatchGuideLoader::Build(root)->GetComponent<App::CatchGuideLoader>();
    const glm::vec2 a = guide->GetRefs().startDefaultPos, b = guide->GetRefs().endDefaultPos;
    EXPECT_LT(b.x, a.x) << "the keeper's left is the screen's left";
    game.RunFrames(1);
    EXPECT_EQ(App::GuideArt::MessageRect(guide->GetRefs().largeGuideText.Get())->anchoredPosition, guide->GetRefs().largeGuideTextDefaultModePos);
    EXPECT_EQ(App::GuideArt::MessageRect(guide->GetRefs().smallGuideText.Get())->anchoredPosition, guide->GetRefs().smallGuideTextDefaultModePos);
    game.Advance(0.45);
    EXPECT_EQ(guide->GetRefs().fingerRT->anchoredPosition, a);
    game.Advance(0.3); // a quarter into the move: eased, so well past a quarter of the way
    const float done = glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a) / glm::distance(a, b);
    EXPECT_GT(done, 0.35f);
    EXPECT_LT(done, 0.6f);
    game.Advance(0.8); // 1.55 s: the second run has begun
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a), glm::distance(a, b) * 0.2f);
}

} // namespace
