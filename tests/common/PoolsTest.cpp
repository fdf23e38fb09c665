/*
 * Checks that Ins() finds a pool component in the scene, keeps returning it while it lives and
 * searches again once it is gone, and that a pool's template can be instantiated under a parent.
 */
#include "common/ResourcePool.h"
#include "common/TemplatePool.h"
#include "support/HeadlessGame.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using App::Legacy::ResourcePool;
using App::Legacy::TemplatePool;
using testing_support::HeadlessGame;

TEST(ScenePools, FoundInTheSceneAndSearchedAgainWhenGone)
{
    HeadlessGame game;
    EXPECT_EQ(ResourcePool::Ins(), nullptr);
    auto* first = engine::GameObject::Create("Pools")->AddComponent<ResourcePool>();
    EXPECT_EQ(ResourcePool::Ins(), first);
    auto* second = engine::GameObject::Create("Pools2")->AddComponent<ResourcePool>();
    EXPECT_EQ(ResourcePool::Ins(), first); // cached
    engine::Destroy(first->GetGameObject());
    // Destruction completes at the end of the frame, so one must pass before the second pool is
    // found.
    game.RunFrames(1);
    EXPECT_EQ(ResourcePool::Ins(), second);
}

TEST(ScenePools, TemplatePoolBuildsItsMatchLine)
{
    HeadlessGame game;
    auto* pool = engine::GameObject::Create("Templates")->AddComponent<TemplatePool>();
    // The template is a function that builds the object under the parent it receives.
    pool->MatchInfo = [](engine::GameObject* parent) { return engine::GameObject::CreateUI("MatchInfo", parent); };
    auto* list = engine::GameObject::CreateUI("Matches");
    engine::GameObject* row = engine::Instantiate(TemplatePool::Ins()->MatchInfo, list);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Parent(), list);
}

} // namespace
