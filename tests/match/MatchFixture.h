// A headless match with scripted kicks: each kick's outcome is decided in
// advance by where the stand-in keeper stands (a wall across the goal for a
// save or miss, out of the way for a goal), the user shoots at a fixed point
// after the whistle, and the flow, prefs and stadium are the headless ones.
#pragma once

#include "base/AppActions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "match/BasicStadium.h"
#include "match/MatchFlow.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "match/SimpleKeeper.h"
#include "shell/AppManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/Match.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace match_test {

struct EventCounter {
    int whistles = 0;
    int createMatches = 0;
    std::vector<std::string>* script = nullptr;
    App::Stadium::BasicStadium* stadium = nullptr;
    size_t kick = 0;

    void OnWhistle() { ++whistles; }
    void OnCreateMatch()
    {
        ++createMatches;
        if (!script || !stadium || !stadium->Keeper()) return;
        // "G": a goal; anything else: the ball is stopped. Out of script: goals.
        const bool goal = kick >= script->size() || (*script)[kick] == "G";
        ++kick;
        App::Stadium::SimpleKeeper* keeper = stadium->Keeper();
        keeper->SetEnabled(false); // scripted: it never moves
        if (goal) {
            keeper->GetTransform().SetPosition({30.0f, 1.0f, -0.3f});
        } else {
            keeper->GetComponent<engine::BoxCollider>()->SetSize({8.0f, 3.2f, 0.3f});
            keeper->GetTransform().SetPosition({0.0f, 1.5f, -1.6f});
        }
    }
};

class MatchFixture : public ::testing::Test {
protected:
    explicit MatchFixture(bool userIsTeamA = true)
        : prefs(std::make_shared<App::MemoryMatchPrefs>()), flow(std::make_shared<App::HeadlessMatchFlow>())
    {
        prefs->isGuidedToCatch = true;
        prefs->isGuidedToShoot = true;
        prefs->isArkEnable = true;
        App::MatchPrefs::Install(prefs);
        App::MatchFlow::Install(flow);
        App::AppManager::InitInstance();
        auto user = std::make_shared<App::Team>("Userland", "ul", "EU", 5, "FF0000", true);
        auto oppo = std::make_shared<App::Team>("Otherland", "ol", "EU", 4, "0000FF", false);
        match = userIsTeamA ? std::make_shared<App::Match>(1, user, oppo, false)
                            : std::make_shared<App::Match>(1, oppo, user, false);
        App::AppManager::Ins()->CurMatch = match;
        whistle = App::AppActions::Whistle().Connect(&events, &EventCounter::OnWhistle);
        created = App::AppActions::CreateMatch().Connect(&events, &EventCounter::OnCreateMatch);
    }

    ~MatchFixture() override
    {
        App::MatchPrefs::Install(nullptr);
        App::MatchFlow::Install(nullptr);
    }

    // Builds the stadium and the match; the match starts on the next frame.
    // `scripted` false: the stand-in keeper plays for real.
    void Begin(std::vector<std::string> kicks = {}, bool scripted = true)
    {
        script = std::move(kicks);
        stadium = App::Stadium::BasicStadium::Build();
        events.stadium = stadium;
        events.script = scripted ? &script : nullptr;
        loader = App::MatchStateLoader::Build();
        game.RunFrames(1);
        App::AppActions::StartMatch().Raise();
    }

    // Plays until `done` holds (or `maxSeconds`), shooting at `target` after each whistle of a user kick.
    bool PlayUntil(const std::function<bool()>& done, double maxSeconds, glm::vec3 target = {1.6f, 1.0f, 0.0f})
    {
        int shotAtWhistle = -1;
        return game.RunUntil(
            [&] {
                if (done()) return true;
                if (loader->CSM() == App::MatchStateLoader::State::Shooter && events.whistles != shotAtWhistle
                    && loader->CurBall() && !loader->CurBall()->IsShot() && !loader->CurBall()->IsDecided()) {
                    shotAtWhistle = events.whistles;
                    loader->ShootByUser(target);
                }
                return false;
            },
            maxSeconds);
    }

    bool PlayToEnd(double maxSeconds = 400.0)
    {
        return PlayUntil([&] { return flow->endMatchCalls > 0; }, maxSeconds);
    }

    // Runs until the next whistle.
    bool RunToWhistle(double maxSeconds = 30.0)
    {
        const int seen = events.whistles;
        return game.RunUntil([&] { return events.whistles > seen; }, maxSeconds);
    }

    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    std::shared_ptr<App::MemoryMatchPrefs> prefs;
    std::shared_ptr<App::HeadlessMatchFlow> flow;
    std::shared_ptr<App::Match> match;
    EventCounter events;
    engine::Connection whistle, created;
    std::vector<std::string> script;
    App::Stadium::BasicStadium* stadium = nullptr;
    App::MatchStateLoader* loader = nullptr;
};

} // namespace match_test
