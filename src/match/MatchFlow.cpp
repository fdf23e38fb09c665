/*
 * Holds the one installed flow, starting with a headless default, and implements that default's
 * simulated result and its timed, counted fades.
 */
#include "match/MatchFlow.h"

#include "engine/tasks/Awaitables.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSimulation.h"

namespace App {

namespace {

std::shared_ptr<MatchFlow>& InstalledFlow()
{
    static std::shared_ptr<MatchFlow> flow = std::make_shared<HeadlessMatchFlow>();
    return flow;
}

} // namespace

MatchFlow& MatchFlow::Current() { return *InstalledFlow(); }

void MatchFlow::Install(std::shared_ptr<MatchFlow> flow)
{
    // Installing null brings back a fresh headless flow, so Current always has an object to
    // return.
    InstalledFlow() = flow ? std::move(flow) : std::make_shared<HeadlessMatchFlow>();
}

void HeadlessMatchFlow::SimulateMatch(Match& match)
{
    MatchSimulation::SimulateMatch(&match, UserResultOverrides{});
}

engine::Task HeadlessMatchFlow::IEDoFade(bool isIn)
{
    if (isIn)
        ++fadeIns;
    else
        ++fadeOuts;
    // A count, so overlapping fades keep IsLocked true until the last ends.
    ++fading;
    co_await engine::WaitForRealSeconds{fadeSeconds};
    --fading;
}

} // namespace App
