/*
 * Two animation state machines are assembled from a common base and handed out as shared,
 * read-only objects. Base supplies the states, parameters and side-step transitions; the keeper's
 * variant adds the way back up from a dive, while the clone's starts in a looping dive. No
 * transition leads into a dive, so "move" alone can't start one.
 */
#include "match/KeeperAnimatorController.h"

namespace App::Stadium {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParamKind;
using engine::AnimatorTransition;
using Op = AnimatorCondition::Op;

std::shared_ptr<AnimatorController> Base(bool loopSave)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"idle", 2.0f, true, 1.0f});
    c->AddState({"move left", 0.5f, true, 1.0f});
    c->AddState({"move right", 0.5f, true, 1.0f});
    c->AddState({"save", KeeperAnimatorController::SAVE_LENGTH, loopSave, 1.0f});
    c->AddState({"save center", KeeperAnimatorController::SAVE_CENTER_LENGTH, false, 1.0f});
    c->AddParameter("direction", AnimatorParamKind::Float, 0.5f);
    c->AddParameter("distance", AnimatorParamKind::Float, 0.0f);
    c->AddParameter("height", AnimatorParamKind::Float, 0.5f);
    c->AddParameter("move", AnimatorParamKind::Int, 0.0f);
    // "move" +1 steps towards -x, the keeper's right as it faces the kicker.
    for (const char* from : {"idle", "move left", "move right"}) {
        const std::string f = from;
        // "move" is an integer, so 0.5 separates 1 from 0. Left and right switch directly, without
        // passing through idle.
        if (f != "move right") c->AddTransition({f, "move right", {{"move", Op::Greater, 0.5f}}});
        if (f != "move left") c->AddTransition({f, "move left", {{"move", Op::Less, -0.5f}}});
        if (f != "idle") c->AddTransition({f, "idle", {{"move", Op::Equals, 0.0f}}});
    }
    return c;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> KeeperAnimatorController::Keeper()
{
    // Built on the first call; later calls return the same controller.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = Base(false);
        // Back on the feet once a dive has played out.
        AnimatorTransition up{"save", "idle", {}, true, KeeperAnimatorController::GET_UP_TIME, 0.0f};
        // With no conditions, the exit time alone decides: 2 lengths of 0.5 s put the keeper back
        // in idle 1 s after the dive began.
        c->AddTransition(up);
        up.from = "save center";
        c->AddTransition(up);
        c->SetDefaultState("idle");
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> KeeperAnimatorController::Clone()
{
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = Base(true);
        // Nothing added here leaves "save", so "move" has no effect on the clone while it dives.
        c->SetDefaultState("save");
        return c;
    }();
    return controller;
}

} // namespace App::Stadium
