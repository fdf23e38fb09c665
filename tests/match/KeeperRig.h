// A goal, a launcher on the penalty spot and one computer keeper, for tests
// that fire balls at the keeper and read what it did and whether it saved.
#pragma once

#include "base/AppActions.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/KeeperLoader.h"
#include "support/HeadlessGame.h"

#include <set>
#include <string>

namespace keeper_testing {

struct KeeperRig {
    explicit KeeperRig(testing_support::HeadlessGame& headless) : game(headless)
    {
        App::Stadium::GoalPostLoader::Build();
        launcher = App::Stadium::BallLauncher::Build(nullptr, {0.0f, 0.11f, -11.0f});
        finish = App::AppActions::FinishShoot().Connect(this, &KeeperRig::OnFinish);
        game.RunFrames(1);
    }

    // A new keeper of `level` and a new ball on the spot (the last ones go).
    // Keeper and ball live under one holder per kick, as in the stadium, so the
    // ball's shadow (the ball's sibling) goes with them: left behind, the world
    // grew by an object a kick and every kick walked all of them.
    void NewKick(int level)
    {
        if (kick) engine::Destroy(kick);
        game.RunFrames(1);
        kick = engine::GameObject::Create("Kick");
        keeper = App::Stadium::KeeperLoader::Build(kick, withLook);
        keeper->SetLevel(level);
        ball = App::Stadium::BallLoader::Build(kick, {0.0f, 0.11f, -11.0f});
        keeper->SetMyBallLoader(ball);
        decided = goal = false;
        states.clear();
        game.RunFrames(2);
    }

    // Fires at `target` and plays until the ball's outcome (or 4 s); true for a goal.
    bool Shoot(const glm::vec3& target)
    {
        launcher->Shoot(target, ball, false, false);
        game.RunUntil(
            [this] {
                states.insert(std::string(keeper->GetRefs().animator->GetCurrentStateInfo(0).name));
                return decided;
            },
            4.0);
        return goal;
    }

    void OnFinish(bool, bool isGoal, App::Stadium::GoalPostArea)
    {
        decided = true;
        goal = isGoal;
    }

    testing_support::HeadlessGame& game;
    App::Stadium::BallLauncher* launcher = nullptr;
    engine::GameObject* kick = nullptr; // holds this kick's keeper and ball
    App::Stadium::KeeperLoader* keeper = nullptr;
    App::Stadium::BallLoader* ball = nullptr;
    engine::Connection finish;
    bool withLook = true; // false: colliders only, as the headless stadium builds the keeper
    bool decided = false;
    bool goal = false;
    std::set<std::string> states;
};

} // namespace keeper_testing
