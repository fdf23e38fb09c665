/*
 * Checks the animation state machine and its curves by running frames of a tenth of a second and
 * reading the state back. The animator tests build on one small controller: parameters set between
 * frames make its transitions fire at the next step, and the current state's name and normalized
 * time show the result. Later tests swap controllers, add transitions to one in use, and change
 * animators from inside their own hooks, where the order of steps within a frame decides the
 * outcome. The curve test needs no game, since it evaluates curves directly.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using Op = AnimatorCondition::Op;

// Each call builds a new controller, so a test that adds transitions to its own does not change
// another's. An empty source name matches whichever state is current, which is how the trigger
// reaches "save" from "move left". The last transition has no conditions: its exit time of 1 holds
// it back until the clip has run its full length once.
std::shared_ptr<AnimatorController> KeeperLike()
{
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"idle", 1.f, true})
        .AddState({"move left", 0.5f, true})
        .AddState({"save", 1.2f, false})
        .AddParameter("move", AnimatorParamKind::Int)
        .AddParameter("direction", AnimatorParamKind::Float, 0.5f)
        .AddParameter("dive", AnimatorParamKind::Trigger)
        .AddTransition({"idle", "move left", {{"move", Op::Less, 0.f}}})
        .AddTransition({"move left", "idle", {{"move", Op::Equals, 0.f}}})
        .AddTransition({"", "save", {{"dive", Op::If}}})
        .AddTransition({"save", "idle", {}, true, 1.f});
    return c;
}

// Walks one animator through the whole graph: idle, move left, save by trigger, and back to idle
// by exit time.
TEST(Animator, StatesAdvanceAndFollowTransitions)
{
    // The second argument is the frame time in seconds, so five frames take the one-second idle
    // clip to a normalized time of 0.5.
    testing_support::HeadlessGame game(1, 0.1);
    auto* a = GameObject::Create("Keeper")->AddComponent<Animator>();
    a->SetController(KeeperLike());
    EXPECT_EQ(a->GetFloat("direction"), 0.5f) << "parameters start at their defaults";
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("idle"));
    game.RunFrames(5);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);

    // Setting a parameter does not change the state by itself; the transition is taken when the
    // next frame steps the animator.
    a->SetInteger("move", -1);
    game.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("move left"));
    a->SetTrigger("dive");
    game.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("save"));
    EXPECT_FALSE(a->GetBool("dive")) << "a trigger is used up by its transition";
    // Clears the move before "save" ends. Left at -1 it would let "idle" go on to "move left", and
    // the last check could miss the idle state.
    a->SetInteger("move", 0);
    // Eleven frames are about 1.1 s of the 1.2 s clip, a normalized time near 0.92, so the exit
    // time is not reached yet. Two more frames make about 1.3 s, which passes 1.2 s without
    // depending on rounding at the exact boundary.
    game.RunFrames(11);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("save"));
    game.RunFrames(2);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("idle")) << "exit time reached";

    // Play jumps at once, with no frame in between and no transition needed. The third argument is
    // a normalized time: 0.25 of the 1.2 s clip, not 0.25 s.
    a->Play("save", 0, 0.25f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(a->GetCurrentStateInfo().length, 1.2f, 1e-5f);
}

// Transitions are looked up once per controller: one from a state the
// controller lacks never fires, a condition on a missing parameter reads 0,
// and a transition added after SetController is seen at the next step.
TEST(Animator, TransitionsFollowTheirNamedStatesAndParameters)
{
    testing_support::HeadlessGame game(1, 0.1);
    auto controller = KeeperLike();
    // The transition from "nowhere" has no conditions, so if an unknown source were taken for the
    // empty, match-all name, it would fire on the first step. The other one compares a missing
    // parameter, read as 0, with 0.5 and stays false.
    controller->AddTransition({"nowhere", "save", {}})
        .AddTransition({"idle", "move left", {{"missing", Op::Greater, 0.5f}}});
    auto* a = GameObject::Create("Keeper")->AddComponent<Animator>();
    a->SetController(controller);
    game.RunFrames(3);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("idle"));

    // The same missing parameter now satisfies its condition, because 0 equals 0. The animator
    // shares the controller with the test, so it needs no second SetController.
    controller->AddTransition({"idle", "move left", {{"missing", Op::Equals, 0.f}}});
    game.RunFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("move left"));
}

// A kept parameter reads and writes what the name does on whichever
// animator it is used with, and after a new controller: the index it keeps is
// only trusted for the list it was found in.
TEST(Animator, AKeptParameterFollowsItsAnimatorAndController)
{
    testing_support::HeadlessGame game(1, 0.1);
    // The second controller gives "direction" a different default and adds a parameter with the
    // value 7, so a read from the wrong place shows up as a wrong number.
    auto other = std::make_shared<AnimatorController>();
    other->AddState({"idle", 1.f, true})
        .AddParameter("aaa", AnimatorParamKind::Float, 7.f)
        .AddParameter("direction", AnimatorParamKind::Float, 0.25f);
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Animator>();
    keeper->SetController(KeeperLike());
    auto* clone = GameObject::Create("Clone")->AddComponent<Animator>();
    clone->SetController(other);

    // One kept parameter serves both animators in turn, which makes it switch between their lists
    // on every other read.
    const AnimatorParam direction("direction");
    EXPECT_EQ(keeper->GetFloat(direction), 0.5f);
    EXPECT_EQ(clone->GetFloat(direction), 0.25f) << "another animator's list, another index";
    // The write goes to the keeper's own value: the clone still reads its 0.25 below.
    keeper->SetFloat(direction, 0.9f);
    EXPECT_EQ(keeper->GetFloat("direction"), 0.9f);
    EXPECT_EQ(clone->GetFloat(direction), 0.25f);

    // Values do not carry over to a new controller. The 0.9 written above is gone, and the keeper
    // reads the new default of 0.25, then 0.5 after the next swap.
    keeper->SetController(other);
    EXPECT_EQ(keeper->GetFloat(direction), 0.25f) << "a new controller is looked up again";
    keeper->SetController(KeeperLike());
    EXPECT_EQ(keeper->GetFloat(direction), 0.5f);

    const AnimatorParam missing("missing");
    // Writing a parameter the controller lacks has no effect and creates nothing: the read that
    // follows still gives 0, not 3.
    keeper->SetFloat(missing, 3.f);
    EXPECT_EQ(keeper->GetFloat(missing), 0.f);
    EXPECT_EQ(keeper->GetInteger(AnimatorParam("move")), 0);
    keeper->SetInteger(AnimatorParam("move"), -1);
    EXPECT_EQ(keeper->GetInteger("move"), -1);
    // A bool read of an integer parameter is true for a value other than zero, here -1.
    EXPECT_TRUE(keeper->GetBool(AnimatorParam("move")));
}

// The move hook runs once per step, so its count also tells how many steps the animator made.
TEST(Animator, HooksStandInForRootMotionAndSetHandGoals)
{
    testing_support::HeadlessGame game(1, 0.1);
    auto* a = GameObject::Create("Keeper")->AddComponent<Animator>();
    a->SetController(KeeperLike());
    int moves = 0;
    a->onAnimatorMove = [&](Animator&) { ++moves; };
    a->onAnimatorIK = [](Animator& self, int) {
        // Goals set inside the hook stay readable after the frame. The weight of 2 is deliberately
        // out of range, to be held at 1.
        self.SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        self.SetIKPositionWeight(AvatarIKGoal::LeftHand, 2.f);
    };
    game.RunFrames(3);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand).y, 2.f);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.f) << "weights are clamped";
    a->SetEnabled(false);
    game.RunFrames(3);
    EXPECT_EQ(moves, 3) << "a disabled animator does not step";
}

// An animator that one earlier in the same pass turned off does not step in
// it; one turned on during a pass steps from the next.
TEST(Animator, AnAnimatorTurnedOffOrOnDuringAPassStepsAsItIsAfterIt)
{
    // Three animators are created in the order they are expected to step, and each counts its own
    // steps in the slot of its index.
    testing_support::HeadlessGame game(1, 0.1);
    std::vector<Animator*> animators;
    std::vector<int> moves(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* a = GameObject::Create("Figure")->AddComponent<Animator>();
        a->SetController(KeeperLike());
        // The index is captured by value, as the loop variable is gone by the time the hook runs;
        // the counters are captured by reference so that the test sees them.
        a->onAnimatorMove = [&moves, i](Animator&) { ++moves[size_t(i)]; };
        animators.push_back(a);
    }
    animators[2]->SetEnabled(false);
    // Replaces the first animator's counting hook, so the new one has to count for itself. It
    // switches the other two on its first call only; later calls just count.
    animators[0]->onAnimatorMove = [&](Animator&) {
        if (++moves[0] > 1)
            return;
        animators[1]->SetEnabled(false);
        animators[2]->SetEnabled(true);
    };
    // First frame: the first animator steps and switches the others, so neither of them steps. In
    // the second frame the third has joined, and the second stays off.
    game.RunFrames(1);
    EXPECT_EQ(moves, (std::vector<int>{1, 0, 0})) << "the second was turned off before its turn, the third on";
    game.RunFrames(1);
    EXPECT_EQ(moves, (std::vector<int>{2, 0, 1}));
}

// Covers the three ways to build a curve, times before the first and after the last key, and a
// curve with no keys.
TEST(AnimationCurve, PassesThroughItsKeysAndHoldsOutside)
{
    // The arguments are start time, start value, end time and end value: halfway from 0 to 2 gives
    // 1, and times outside 0 to 1 hold the end values.
    const auto linear = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.f), 2.f);
    const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow at the start";
    const auto smooth = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 1.f);
    // Straight lines between the keys would give exactly 0.5 here; the smooth curve bulges above
    // them on its way to the peak.
    EXPECT_GT(smooth.Evaluate(0.25f), 0.5f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1.f), 0.f);
}

} // namespace
