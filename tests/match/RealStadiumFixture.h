// A headless match on the real stadium: the stadium manager with the real
// keeper and kicker, the match state machine, and the headless flow and
// prefs. The user shoots at a chosen point after each whistle of a user kick
// and may answer each opponent kick with a catch once its target is drawn.
#pragma once

#include "base/AppActions.h"
#include "engine/scene/GameObject.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/MatchFlow.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "match/StadiumManager.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/Match.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace match_test {

class RealStadiumFixture : public ::testing::Test {
protected:
    explicit RealStadiumFixture(bool userIsTeamA = true)
        : prefs(std::make_shared<App::MemoryMatchPrefs>()), flow(std::make_shared<App::HeadlessMatchFlow>())
    {
        prefs->isGuidedToCatch = true;
        prefs->isGuidedToShoot = true;
        App::MatchPrefs::Install(prefs);
        App::MatchFlow::Install(flow);
        App::AppManager::InitInstance();
        auto user = std::make_shared<App::Team>("Userland", "ul", "EU", 5, "FF0000", true);
        auto oppo = std::make_shared<App::Team>("Otherland", "ol", "EU", 4, "0000FF", false);
        match = userIsTeamA ? std::make_shared<App::Match>(1, user, oppo, false)
                            : std::make_shared<App::Match>(1, oppo, user, false);
        match->SetTeamColor();
        App::AppManager::Ins()->CurMatch = match;
        whistle = App::AppActions::Whistle().Connect(this, &RealStadiumFixture::OnWhistle);
    }

    ~RealStadiumFixture() override
    {
        App::MatchPrefs::Install(nullptr);
        App::MatchFlow::Install(nullptr);
    }

    void OnWhistle() { ++whistles; }

    void Begin()
    {
        stadium = App::Stadium::StadiumManager::Build(false);
        loader = App::MatchStateLoader::Build();
        game.RunFrames(1);
        App::AppActions::StartMatch().Raise();
    }

    // Plays until `done` (or `maxSeconds`): shoots at `target` after each user
    // whistle; `catcher` (if any) picks the catch area once an opponent kick's target is drawn.
    bool PlayUntil(const std::function<bool()>& done, double maxSeconds, glm::vec3 target,
                   const std::function<engine::Collider*(const glm::vec3& shootPoint)>& catcher = {})
    {
        int shotAt = -1, caughtAt = -1;
        return game.RunUntil(
            [&] {
                if (done()) return true;
                using State = App::MatchStateLoader::State;
                App::Stadium::BallLoader* ball = loader->CurBall();
                if (loader->CSM() == State::Shooter && whistles != shotAt && ball && !ball->IsShot() && !ball->IsDecided()) {
                    shotAt = whistles;
                    loader->ShootByUser(target);
                }
                if (catcher && loader->CSM() == State::Keeper && whistles != caughtAt && loader->IsRealOppoBallShoot()) {
                    caughtAt = whistles;
                    auto* goal = App::Stadium::GoalPostLoader::Ins();
                    if (engine::Collider* area = catcher(loader->ShootPoint()))
                        loader->Catch(area, goal && area == goal->CatchAreaLeft);
                }
                return false;
            },
            maxSeconds);
    }

    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    std::shared_ptr<App::MemoryMatchPrefs> prefs;
    std::shared_ptr<App::HeadlessMatchFlow> flow;
    std::shared_ptr<App::Match> match;
    engine::Connection whistle;
    int whistles = 0;
    App::Stadium::StadiumManager* stadium = nullptr;
    App::MatchStateLoader* loader = nullptr;
};

// The catch area that holds `point`, or the one farthest from it.
inline engine::Collider* RightArea(const glm::vec3& point)
{
    auto* goal = App::Stadium::GoalPostLoader::Ins();
    if (!goal) return nullptr;
    for (engine::Collider* area : {static_cast<engine::Collider*>(goal->CatchAreaLeft),
                                   static_cast<engine::Collider*>(goal->CatchAreaMid),
                                   static_cast<engine::Collider*>(goal->CatchAreaRight)})
        if (area->GetBounds().Contains(point)) return area;
    return nullptr;
}

inline engine::Collider* WrongArea(const glm::vec3& point)
{
    auto* goal = App::Stadium::GoalPostLoader::Ins();
    if (!goal) return nullptr;
    // The far side: a keeper sent there cannot reach the real ball.
    return point.x > 0.0f ? static_cast<engine::Collider*>(goal->CatchAreaRight)
                          : static_cast<engine::Collider*>(goal->CatchAreaLeft);
}

} // namespace match_test
