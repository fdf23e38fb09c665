// World points are carried up the chain one level at a time; a level that
// only moves is carried by adding its position. Either way a point must come
// out as the full product of every level gives it, bit for bit: the physics
// and every seeded kick read these values.
#include "engine/scene/GameObject.h"
#include "support/HeadlessGame.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;

// Chains root first. The full product, level by level, as the plain arithmetic has it.
glm::vec3 FullProduct(const Transform& t)
{
    glm::vec3 p = t.LocalPosition();
    for (const Transform* a = t.Parent(); a; a = a->Parent())
        p = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * p);
    return p;
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Bits(const glm::vec3& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%a, %a, %a)", double(v.x), double(v.y), double(v.z));
    return text;
}

TEST(TransformWorldPointTest, EveryChainGivesTheFullProductBitForBit)
{
    struct Level {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    const glm::quat turned = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.f, 2.f, 3.f)));
    const std::vector<std::vector<Level>> chains = {
        {{{0.f, 0.f, 0.f}, none, {1.f, 1.f, 1.f}}, {{0.f, 0.f, 0.f}, none, {1.f, 1.f, 1.f}}},
        {{{0.f, 0.f, 0.f}, none, {1.f, 1.f, 1.f}}, {{1.25f, 0.f, -11.f}, none, {1.f, 1.f, 1.f}}},
        {{{0.f, 0.f, 0.f}, none, {1.f, 1.f, 1.f}}, {{-0.f, 0.f, 0.f}, none, {1.f, 1.f, 1.f}}},
        {{{-0.f, 2.f, -0.f}, none, {1.f, 1.f, 1.f}}},
        {{{0.f, 0.f, 0.f}, glm::quat(1.f, -0.f, 0.f, -0.f), {1.f, 1.f, 1.f}}, {{3.f, 0.f, 0.f}, turned, {2.f, 1.f, 0.5f}}},
        {{{0.5f, 0.f, 0.f}, turned, {1.f, 1.f, 1.f}}, {{0.f, 0.f, 0.f}, none, {1.f, -1.f, 1.f}}},
    };
    const std::vector<glm::vec3> points = {
        {0.f, 0.f, 0.f},       {-0.f, -0.f, -0.f},      {-0.f, 1.5f, 0.f},   {1e-40f, -2.25f, -0.f},
        {3e7f, -1e-3f, 0.1f}, {-0.3f, 0.f, -0.f},
    };
    for (size_t c = 0; c < chains.size(); ++c) {
        for (const glm::vec3& point : points) {
            testing_support::HeadlessGame game;
            GameObject* parent = nullptr;
            for (const Level& level : chains[c]) {
                GameObject* object = GameObject::Create("Level", parent);
                object->GetTransform().SetLocalPosition(level.position);
                object->GetTransform().SetLocalRotation(level.rotation);
                object->GetTransform().SetLocalScale(level.scale);
                parent = object;
            }
            GameObject* leaf = GameObject::Create("Leaf", parent);
            leaf->GetTransform().SetLocalPosition(point);
            const Transform& t = leaf->GetTransform();
            const glm::vec3 expected = FullProduct(t);
            EXPECT_TRUE(SameBits(t.Position(), expected))
                << "chain " << c << ", point " << Bits(point) << ": " << Bits(t.Position()) << " against " << Bits(expected);
            EXPECT_TRUE(SameBits(parent->GetTransform().TransformPoint(point), expected)) << "chain " << c;
        }
    }
}

} // namespace
