/*
 * Checks helpers that list a transform's children, destroy them and pick a random point in its
 * rectangle. The scene objects live in a headless game, which is stepped where a change takes
 * effect only at the end of a frame.
 */
#include "common/TransformExtensions.h"
#include "support/HeadlessGame.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using App::Legacy::TransformExtensions;
using testing_support::HeadlessGame;

TEST(TransformExtensions, ChildrenInIndexOrder)
{
    HeadlessGame game;
    auto* crowd = engine::GameObject::Create("Crowd");
    auto* a = engine::GameObject::Create("A", crowd);
    auto* b = engine::GameObject::Create("B", crowd);
    auto* c = engine::GameObject::Create("C", crowd);
    // Moves the last created child to the front, so index order differs from creation order.
    c->GetTransform().SetAsFirstSibling();
    const auto children = TransformExtensions::GetChildren(crowd->GetTransform());
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(&children[0]->GetGameObject(), c);
    EXPECT_EQ(&children[1]->GetGameObject(), a);
    EXPECT_EQ(&children[2]->GetGameObject(), b);
    EXPECT_TRUE(TransformExtensions::GetChildren(a->GetTransform()).empty());
}

TEST(TransformExtensions, DestroyChildrenSparesThoseAddedLaterInTheFrame)
{
    HeadlessGame game;
    auto* holder = engine::GameObject::Create("Holder");
    TransformExtensions::DestroyChildren(holder->GetTransform()); // none: nothing happens
    engine::GameObject::Create("Old1", holder);
    engine::GameObject::Create("Old2", holder);
    // Marks just the children present now; one added afterwards in the same frame survives.
    TransformExtensions::DestroyChildren(holder->GetTransform());
    EXPECT_EQ(holder->ChildCount(), 2u); // still there until the end of the frame
    engine::GameObject::Create("New", holder);
    game.RunFrames(1);
    ASSERT_EQ(holder->ChildCount(), 1u);
    EXPECT_EQ(holder->Child(0)->Name(), "New");
}

TEST(TransformExtensions, RandomPointLiesInTheScaledRectangle)
{
    HeadlessGame game;
    auto* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({0.f, 1.f, 5.f});
    target->GetTransform().SetLocalScale({2.f, 1.f, 9.f});
    // Each starts beyond the opposite edge, so the first point replaces all four.
    float minX = 10.f, maxX = -10.f, minY = 10.f, maxY = -10.f;
    for (int i = 0; i < 2000; ++i) {
        // Position is the centre and scale the full size: x spans 0 ± 1 and y spans 1 ± 0.5. The z
        // scale of 9 must have no effect, so z stays exactly 5.
        const glm::vec3 p = TransformExtensions::GetRandomPoint(target->GetTransform());
        ASSERT_GE(p.x, -1.f);
        ASSERT_LE(p.x, 1.f);
        ASSERT_GE(p.y, 0.5f);
        ASSERT_LE(p.y, 1.5f);
        ASSERT_EQ(p.z, 5.f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Spread over the whole rectangle, not a corner of it.
    EXPECT_LT(minX, -0.95f);
    // Each strip covers 2.5 or 3 percent of its side, so 2000 even draws practically cannot miss
    // one.
    EXPECT_GT(maxX, 0.95f);
    EXPECT_LT(minY, 0.53f);
    EXPECT_GT(maxY, 1.47f);
}

} // namespace
