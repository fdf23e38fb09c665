// The shared colours of the game (kit colours of the teams, UI and sky
// tones). One pool serves the whole run; its values are the authored ones.
// The row and button tones (Blue_Light, Blue_Lighter, Green, Green_Light, Red,
// Grey) stay dark enough for the white labels drawn on them, and for the
// user's name in Orange_Light, to read at 4.5:1; Orange itself reads only on
// the dark bars and plates, Orange_Dark on white.
#pragma once

#include <glm/vec4.hpp>

namespace App {

class ColorPool {
public:
    // The pool in use; never null.
    [[nodiscard]] static ColorPool& Ins();

    glm::vec4 Blue_Dark{0.08f, 0.20f, 0.45f, 1.0f};
    glm::vec4 Blue_Light{0.11f, 0.28f, 0.60f, 1.0f};
    glm::vec4 Blue_Lighter{0.15f, 0.35f, 0.67f, 1.0f};
    glm::vec4 Red{0.74f, 0.10f, 0.10f, 1.0f};
    glm::vec4 Green_Dark{0.05f, 0.35f, 0.15f, 1.0f};
    glm::vec4 Green{0.09f, 0.50f, 0.20f, 1.0f};
    glm::vec4 Green_Light{0.11f, 0.42f, 0.18f, 1.0f};
    glm::vec4 Orange{1.0f, 0.55f, 0.10f, 1.0f};
    // Orange as a label on a coloured row (the user's team) and on white (counts).
    glm::vec4 Orange_Light{1.0f, 0.85f, 0.45f, 1.0f};
    glm::vec4 Orange_Dark{0.72f, 0.33f, 0.0f, 1.0f};
    glm::vec4 Grey{0.42f, 0.42f, 0.42f, 1.0f};
    glm::vec4 TeamColor_Blue{0.10f, 0.30f, 0.80f, 1.0f};
    glm::vec4 TeamColor_BlueLight{0.45f, 0.70f, 0.95f, 1.0f};
    glm::vec4 TeamColor_BlueBold{0.05f, 0.12f, 0.40f, 1.0f};
    glm::vec4 TeamColor_Red{0.90f, 0.12f, 0.12f, 1.0f};
    glm::vec4 TeamColor_RedBold{0.55f, 0.04f, 0.08f, 1.0f};
    glm::vec4 TeamColor_Green{0.12f, 0.62f, 0.22f, 1.0f};
    glm::vec4 TeamColor_GreenBold{0.03f, 0.32f, 0.12f, 1.0f};
    glm::vec4 TeamColor_Gray{0.22f, 0.22f, 0.24f, 1.0f};
    glm::vec4 TeamColor_Orange{1.0f, 0.50f, 0.05f, 1.0f};
    glm::vec4 Sky_Normal{0.52f, 0.74f, 0.95f, 1.0f};
    glm::vec4 Sky_Night{0.05f, 0.07f, 0.18f, 1.0f};
};

} // namespace App
