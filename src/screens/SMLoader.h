// Base of every screen (home, tournament list, team list, schedules): it
// slides the screen's main panel `_mid` in from the right on enter and out
// again on exit, in real time and with the input locked while it moves.
// Screens are created from their templates by SMManager and destroyed when
// their state ends; a screen without `_mid` enters and exits in one frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace App {

class SMLoader : public engine::Component {
public:
    // The off-screen x the panel waits at.
    static constexpr float START_MID_X = 800.f;
    // Input stays locked while the panel moves: an ease-out slide looks done
    // in its first third, so a longer one only holds the player's tap back.
    static constexpr float ENTER_DURATION = 0.5f;
    static constexpr float EXIT_DURATION = 0.5f;

    // The screen's build-up, ending with its enter animation.
    [[nodiscard]] virtual engine::Task IEInit();
    [[nodiscard]] virtual engine::Task IEEnter();
    [[nodiscard]] virtual engine::Task IEExit();

protected:
    // Screens override this and call the base first.
    void Awake() override;

    // The main panel (set by the screen's template).
    engine::Ref<engine::GameObject> _mid;

    glm::vec2 _startMidPos{0.f};
    glm::vec2 _endMidPos{0.f};
};

} // namespace App
