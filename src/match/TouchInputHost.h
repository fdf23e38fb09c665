// What the touch input asks of the game around it: which screen is showing,
// the match's shot and catch calls and the league schedule's round paging.
// The screen flow installs its implementation (the match state machine and
// the schedule screen behind it); with none installed, touch input does nothing.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace App::Stadium {

class TouchInputHost {
public:
    enum class Screen { Other, Match, RRSchedule };
    // The match's own states, as the touch input sees them.
    enum class MatchState { Shooter, Keeper, EndRound };

    virtual ~TouchInputHost() = default;

    [[nodiscard]] virtual Screen CurrentScreen() const = 0;
    // False when no match component exists.
    [[nodiscard]] virtual bool HasMatch() const = 0;
    [[nodiscard]] virtual MatchState CurrentMatchState() const = 0;
    // Whether a press on the match counts now (the turn is open and nothing blocks input).
    [[nodiscard]] virtual bool IsInputOpen() const { return true; }
    // A shot at a world point with a sidespin share (-1 to 1; 0: straight).
    virtual void ShootByUser(const glm::vec3& point, float curl) = 0;
    virtual void Catch(engine::Collider* area, bool isLeftArea) = 0;
    // False when the schedule screen does not exist.
    virtual bool GoNextRound() = 0;
    virtual bool GoPreviousRound() = 0;

    [[nodiscard]] static TouchInputHost* Current() noexcept;
    static void SetCurrent(TouchInputHost* host) noexcept;
};

} // namespace App::Stadium
