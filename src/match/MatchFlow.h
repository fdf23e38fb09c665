// What the match asks of the screens around it: the end of the match, the
// transition cover and the input blocker, the simulated result of a skipped
// match, and whether this tournament stage allows a draw. The screen flow
// installs its implementation; without one the match runs headless on the
// default below, which only remembers what was asked (tests read it).
#pragma once

#include "engine/tasks/Task.h"

#include <memory>

namespace App {

class Match;

class MatchFlow {
public:
    virtual ~MatchFlow() = default;

    // The match is over: switch the screens to the end of the match.
    virtual void EndMatch() = 0;
    // Fills in a result for a match that is not played (debug switch).
    virtual void SimulateMatch(Match& match) = 0;
    // The transition cover: true fades it in (0.5 s), false fades it out.
    [[nodiscard]] virtual engine::Task IEDoFade(bool isIn) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // True while the input blocker (or a fade, which raises it) keeps touches off the match.
    [[nodiscard]] virtual bool IsLocked() const = 0;
    // League matches and cup group matches may end level after five rounds.
    [[nodiscard]] virtual bool IsDrawAllowed() const = 0;

    [[nodiscard]] static MatchFlow& Current();
    static void Install(std::shared_ptr<MatchFlow> flow);
};

class HeadlessMatchFlow : public MatchFlow {
public:
    int endMatchCalls = 0;
    int fadeIns = 0;
    int fadeOuts = 0;
    int lockDepth = 0; // Lock() adds one, Unlock() takes one
    int fading = 0;    // fades running; the screens' fade blocks input as it runs
    bool drawAllowed = false;
    float fadeSeconds = 0.5f;

    void EndMatch() override { ++endMatchCalls; }
    void SimulateMatch(Match& match) override;
    [[nodiscard]] engine::Task IEDoFade(bool isIn) override;
    void Lock() override { ++lockDepth; }
    void Unlock() override { --lockDepth; }
    [[nodiscard]] bool IsLocked() const override { return lockDepth > 0 || fading > 0; }
    [[nodiscard]] bool IsDrawAllowed() const override { return drawAllowed; }
};

} // namespace App
