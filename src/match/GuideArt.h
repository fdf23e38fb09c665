// The shared look of the two first-time guides: a bold message with a dark
// band behind it and a round fingertip marker. Used by their builders only.
#pragma once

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
    // The placed rectangle of a message (its band), from its text.
    [[nodiscard]] static engine::RectTransform* MessageRect(engine::Text* text);
};

} // namespace App
