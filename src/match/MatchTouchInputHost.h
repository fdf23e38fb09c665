// The touch input's host on the real match: shots and catches go to the
// match state machine (when one exists), its state decides what a gesture
// may do. Until the screen flow is wired in, the screen counts as the match
// while a match exists, and round paging goes to the callbacks it is given.
#pragma once

#include "match/TouchInputHost.h"

#include <functional>

namespace App::Stadium {

class MatchTouchInputHost final : public TouchInputHost {
public:
    // The showing screen; by default the match while one exists, else another.
    std::function<Screen()> ScreenOf;
    // The league schedule's paging; none: no schedule screen exists.
    std::function<void()> NextRound, PreviousRound;

    [[nodiscard]] Screen CurrentScreen() const override;
    [[nodiscard]] bool HasMatch() const override;
    [[nodiscard]] MatchState CurrentMatchState() const override;
    [[nodiscard]] bool IsInputOpen() const override;
    void ShootByUser(const glm::vec3& point, float curl) override;
    void Catch(engine::Collider* area, bool isLeftArea) override;
    bool GoNextRound() override;
    bool GoPreviousRound() override;
};

} // namespace App::Stadium
