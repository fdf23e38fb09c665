// The shared look of the two first-time guides: a bold message with a dark
// band behind it and a round fingertip marker. Used by their builders only.
#pragma once

#include "engine/tasks/Task.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace App {

class GuideArt {
public:
    // A band tall enough for `lines` lines of text.
    [[nodiscard]] static engine::Text* Message(engine::GameObject* parent, const char* name, glm::vec2 position, float fontSize,
                                               int lines = 1);
    [[nodiscard]] static engine::RectTransform* Finger(engine::GameObject* parent);
    // The player last used keys or a pad, not a finger or the mouse: the
    // guides then name the keys and hide the finger.
    [[nodiscard]] static bool KeysInUse();
    // The placed rectangle of a message (its band), from its text.
    [[nodiscard]] static engine::RectTransform* MessageRect(engine::Text* text);
    // Slides the finger from `from` to `to` over `moveTime` game seconds, eased,
    // then waits `pause` and starts again, until the owning guide goes.
    [[nodiscard]] static engine::Task IESlideFinger(engine::RectTransform* finger, glm::vec2 from, glm::vec2 to,
                                                    float moveTime, float (*ease)(float), float pause);
};

} // namespace App
