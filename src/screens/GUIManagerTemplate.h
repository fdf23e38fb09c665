// The template of the overlay: a canvas above the screens holding the top
// bar, the bottom menu, the dialog holder, the transition cover and the input
// blocker, with the GUIManager on its root and every reference and dialog
// template set before the manager wakes.
#pragma once

namespace engine {
class GameObject;
}

namespace App {

class GUIManagerTemplate {
public:
    GUIManagerTemplate() = delete;

    // Paints above every screen canvas.
    static constexpr int SORTING_ORDER = 100;

    static engine::GameObject* Create(engine::GameObject* parent = nullptr);
};

} // namespace App
