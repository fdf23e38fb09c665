/*
 * Builds one controller on the first call and hands the same one to every caller; the trigger
 * starts the run-up, and the rest follows by itself.
 */
#include "match/KickerAnimatorController.h"

namespace App::Stadium {

std::shared_ptr<const engine::AnimatorController> KickerAnimatorController::Kicker()
{
    using engine::AnimatorCondition;
    using engine::AnimatorParamKind;
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState({"idle", 2.0f, true, 1.0f});
        c->AddState({"run up", RUN_UP_LENGTH, false, 1.0f});
        c->AddState({"kick", KICK_LENGTH, false, 1.0f});
        c->AddState({"after", 2.0f, true, 1.0f});
        c->AddParameter("shoot", AnimatorParamKind::Trigger);
        // No transition tests this flag; it is there for the pose to read.
        c->AddParameter("is_right", AnimatorParamKind::Bool);
        c->AddTransition({"idle", "run up", {{"shoot", AnimatorCondition::Op::If, 0.0f}}});
        c->AddTransition({"run up", "kick", {}, true, 1.0f, 0.0f});
        // "after" has no way out, so a kicker's animator runs through the sequence once.
        c->AddTransition({"kick", "after", {}, true, 1.0f, 0.0f});
        c->SetDefaultState("idle");
        return c;
    }();
    return controller;
}

} // namespace App::Stadium
