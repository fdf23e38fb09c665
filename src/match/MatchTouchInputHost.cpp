/*
 * Forwards touch input to the running match. The MatchStateLoader is looked up afresh in each call
 * that needs it, so no pointer to a match is held here. With no match, input reads as closed and
 * shots and catches are dropped.
 */
#include "match/MatchTouchInputHost.h"

#include "match/MatchStateLoader.h"

namespace App::Stadium {

TouchInputHost::Screen MatchTouchInputHost::CurrentScreen() const
{
    // A supplied callback wins outright: its answer stands even when no match exists.
    if (ScreenOf) return ScreenOf();
    return HasMatch() ? Screen::Match : Screen::Other;
}

bool MatchTouchInputHost::HasMatch() const { return MatchStateLoader::Ins() != nullptr; }

TouchInputHost::MatchState MatchTouchInputHost::CurrentMatchState() const
{
    const MatchStateLoader* match = MatchStateLoader::Ins();
    // No match reads the same as a finished round; HasMatch tells the two apart.
    if (!match) return MatchState::EndRound;
    switch (match->CSM()) {
    case MatchStateLoader::State::Shooter: return MatchState::Shooter;
    case MatchStateLoader::State::Keeper: return MatchState::Keeper;
    case MatchStateLoader::State::EndRound: break;
    }
    return MatchState::EndRound;
}

bool MatchTouchInputHost::IsInputOpen() const
{
    const MatchStateLoader* match = MatchStateLoader::Ins();
    return match && match->IsInputOpen();
}

void MatchTouchInputHost::ShootByUser(const glm::vec3& point, float curl)
{
    if (MatchStateLoader* match = MatchStateLoader::Ins()) match->ShootByUser(point, curl);
}

void MatchTouchInputHost::Catch(engine::Collider* area, bool isLeftArea)
{
    if (MatchStateLoader* match = MatchStateLoader::Ins()) match->Catch(area, isLeftArea);
}

bool MatchTouchInputHost::GoNextRound()
{
    // Calling an empty std::function throws, so it is tested first; false tells the caller that
    // nothing was paged.
    if (!NextRound) return false;
    NextRound();
    return true;
}

bool MatchTouchInputHost::GoPreviousRound()
{
    if (!PreviousRound) return false;
    PreviousRound();
    return true;
}

} // namespace App::Stadium
