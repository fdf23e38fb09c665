// The shared look of the menu screens' templates: big buttons, labels, list
// rows and the scrolling list area, so every screen is built from the same
// few pieces.
#pragma once

#include "engine/ui/UiNode.h"

#include <string>

namespace engine {
class Image;
}

namespace App {

class ScreenStyle {
public:
    ScreenStyle() = delete;

    // A wide button centred horizontally, `y` above the middle.
    [[nodiscard]] static engine::UiNode BigButton(std::string name, float y);
    // A label filling its parent, for a button's text.
    [[nodiscard]] static engine::UiNode ButtonLabel(float fontSize = 64.f);
    // A full-width row of a list, `height` high, with a Button and a LayoutElement.
    [[nodiscard]] static engine::UiNode ListRow(std::string name, float height);
    // A vertical scrolling list between `top` and `bottom` margins, `side`
    // in from both edges; its content object holds the rows.
    [[nodiscard]] static engine::UiNode ScrollList(std::string name, float top, float bottom,
                                                   engine::Ref<engine::GameObject>& content, float side = 40.f);
    // Makes `viewport` scroll `content` by drags and the wheel.
    static void AttachScroll(engine::GameObject* viewport, engine::GameObject* content);
    // A flag picture inside a thin dark frame, so white and pale flags keep
    // their edge on white items; `width` x `height` is the frame's size.
    [[nodiscard]] static engine::UiNode FlagFrame(std::string name, float width, float height, engine::Ref<engine::Image>& flag);
    // A title at the top of a screen, `top` below the edge, on a dark plate
    // `side` in from both edges: it lies over the 3D view, whose bright sky
    // would wash out a light label. Long words shrink to fit the plate.
    [[nodiscard]] static engine::UiNode Title(std::string name, float top, float height = 140.f,
                                              float fontSize = 80.f, float side = 120.f);
};

} // namespace App
