// Change stamps let the physics sync skip bodies that did not move: any
// change that can move an object in the world must raise the stamp of its
// chain, and reading must never do so.
#include "engine/scene/GameObject.h"
#include "support/HeadlessGame.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;

// Root, parent and child form one line of descent, so a change to either of the upper two reaches
// the child. The fourth object is a root of its own, used as a bystander or as a new parent. The
// pointers are borrowed: nothing here deletes them.
struct Chain {
    GameObject* root;
    GameObject* parent;
    GameObject* child;
    GameObject* other; // outside the chain
};

// The callers construct a HeadlessGame first, so the objects are created while a game exists.
Chain MakeChain()
{
    Chain c{};
    c.root = GameObject::Create("Root");
    c.parent = GameObject::Create("Parent", c.root);
    c.child = GameObject::Create("Child", c.parent);
    c.other = GameObject::Create("Other");
    // With no rotation or scale anywhere, the two offsets add up to a world position of (1, 1, 0)
    // for the child, which the read test compares exactly. Being off the origin also means that
    // turning the root really carries the child along.
    c.parent->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    c.child->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    return c;
}

TEST(TransformChangeStampTest, EveryMoveOfTheObjectOrAnAncestorRaisesItsWorldStamp)
{
    struct Case {
        std::string what;
        std::function<void(Chain&)> change;
    };
    // Two of these leave the child's world pose as it was: keeping world values under a new
    // parent, and hanging the parent under the other root, which sits at the origin unturned just
    // like the first. The stamp must rise all the same, because it reports a change in the chain
    // and not a difference in the resulting pose.
    const std::vector<Case> cases = {
        {"local position", [](Chain& c) { c.child->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f}); }},
        {"local rotation", [](Chain& c) { c.child->GetTransform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        {"local scale", [](Chain& c) { c.child->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f}); }},
        {"local euler angles", [](Chain& c) { c.child->GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f}); }},
        {"world position", [](Chain& c) { c.child->GetTransform().SetPosition({3.0f, 3.0f, 3.0f}); }},
        {"world rotation", [](Chain& c) { c.child->GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0))); }},
        {"euler angles", [](Chain& c) { c.child->GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f}); }},
        {"translate", [](Chain& c) { c.child->GetTransform().Translate({0.1f, 0.0f, 0.0f}); }},
        {"rotate", [](Chain& c) { c.child->GetTransform().Rotate({0.0f, 5.0f, 0.0f}); }},
        {"look at", [](Chain& c) { c.child->GetTransform().LookAt({5.0f, 0.0f, 5.0f}); }},
        {"parent moved", [](Chain& c) { c.parent->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f}); }},
        {"root turned", [](Chain& c) { c.root->GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1))); }},
        {"root scaled", [](Chain& c) { c.root->GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f}); }},
        {"new parent, local values kept", [](Chain& c) { c.child->SetParent(c.other, false); }},
        {"new parent, world values kept", [](Chain& c) { c.child->SetParent(c.other, true); }},
        {"parent's parent changed", [](Chain& c) { c.parent->SetParent(c.other, false); }},
        {"made a root", [](Chain& c) { c.child->SetParent(nullptr, false); }},
    };
    for (const Case& test : cases) {
        testing_support::HeadlessGame game;
        Chain chain = MakeChain();
        // Taken after the setup, so the moves made while building the chain are already covered;
        // the check below confirms it. Only the change under test can then push the child's stamp
        // past this value.
        const uint64_t seen = Transform::LatestChangeStamp();
        EXPECT_LE(chain.child->GetTransform().WorldChangeStamp(), seen) << test.what;
        test.change(chain);
        EXPECT_GT(chain.child->GetTransform().WorldChangeStamp(), seen) << test.what;
        // A chain's stamp may not run ahead of the global one. Otherwise a reader that remembers
        // the latest stamp would see the same move as new a second time.
        EXPECT_LE(chain.child->GetTransform().WorldChangeStamp(), Transform::LatestChangeStamp()) << test.what;
    }
}

TEST(TransformChangeStampTest, ReadsAndMovesElsewhereLeaveTheStampAlone)
{
    testing_support::HeadlessGame game;
    Chain chain = MakeChain();
    const Transform& t = chain.child->GetTransform();
    const uint64_t seen = Transform::LatestChangeStamp();
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.LocalToWorldMatrix();
    (void)t.InverseTransformPoint({1.0f, 1.0f, 1.0f});
    // Neither move touches the child's chain: one object is a separate root, the other a new
    // sibling. Adding a child to the parent must not count as a move of the parent.
    chain.other->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    GameObject::Create("Sibling", chain.parent)->GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    chain.child->SetParent(chain.parent, true); // already its parent: nothing happens
    // At most, not equal: the child's own stamp may be older than the latest one handed out during
    // the setup.
    EXPECT_LE(t.WorldChangeStamp(), seen);
    EXPECT_EQ(t.Position(), glm::vec3(1.0f, 1.0f, 0.0f));
}

// Setting the world position or rotation an object already took, with nothing
// above it changed since, is no move: its stamp stays, and its local values
// are those the first set gave. Anything changed in between (the object's own
// local values, an ancestor, the value's bits) makes the set work again.
TEST(TransformChangeStampTest, SettingTheSameWorldPoseAgainIsNoMove)
{
    const glm::vec3 at(3.0f, 2.0f, 1.0f);
    const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(1, 0, 0));
    struct Case {
        std::string what;
        std::function<void(Chain&)> between;
        bool moves;
    };
    // The flag says whether the second set has to do work. With the parent moved, for example, the
    // first set gave the child the local position (2, 2, 1); moving the parent from x = 1 to x = 2
    // puts the child at (4, 2, 1), so the set must bring its local x down to 1.
    const std::vector<Case> cases = {
        {"nothing", [](Chain&) {}, false},
        {"a move elsewhere", [](Chain& c) { c.other->GetTransform().SetPosition({9.0f, 9.0f, 9.0f}); }, false},
        {"its own local position", [](Chain& c) { c.child->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f}); }, true},
        {"its own local rotation", [](Chain& c) { c.child->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0)); }, true},
        {"the parent moved", [](Chain& c) { c.parent->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f}); }, true},
        {"the root turned", [](Chain& c) { c.root->GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1))); }, true},
        {"a new parent", [](Chain& c) { c.child->SetParent(c.other, false); }, true},
    };
    for (const Case& test : cases) {
        testing_support::HeadlessGame game;
        Chain chain = MakeChain();
        Transform& t = chain.child->GetTransform();
        t.SetPosition(at);
        // This turn comes between the two position sets, so it must not by itself make the
        // repeated position count as a move.
        t.SetRotation(turn);
        const glm::vec3 local = t.LocalPosition();
        const glm::quat localTurn = t.LocalRotation();
        test.between(chain);
        // Sampled after the step in between, so that a rise caused by that step is not mistaken
        // for one caused by the repeated sets.
        const uint64_t seen = t.WorldChangeStamp();
        t.SetPosition(at);
        t.SetRotation(turn);
        EXPECT_EQ(t.WorldChangeStamp() > seen, test.moves) << test.what;
        EXPECT_NEAR(glm::distance(t.Position(), at), 0.0f, 1e-5f) << test.what;
        // A quaternion and its negative are the same turn, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), turn)), 1.0f, 1e-5f) << test.what;
        if (!test.moves) {
            // Compared exactly: deriving the local values anew from the world pose could round
            // differently and let a resting object drift.
            EXPECT_EQ(t.LocalPosition(), local) << test.what;
            EXPECT_EQ(t.LocalRotation(), localTurn) << test.what;
        }
    }

    testing_support::HeadlessGame game;
    Chain chain = MakeChain();
    Transform& t = chain.child->GetTransform();
    t.SetPosition({0.0f, 2.0f, 0.0f});
    const uint64_t seen = t.WorldChangeStamp();
    // Zero and minus zero are equal under ==, so a check by value would skip this set.
    t.SetPosition({-0.0f, 2.0f, 0.0f});
    EXPECT_GT(t.WorldChangeStamp(), seen) << "-0 is another value bit for bit";
}

} // namespace
