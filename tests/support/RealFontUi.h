// A UI bridged to an offscreen window of the game's narrowest canvas, so that
// best-fit texts are measured with the font the renderer draws with, as in a
// real window (not the stand-in font's fixed proportions). Tests that measure
// drawn text skip when the machine has no font file.
#pragma once

#include "engine/display/Display.h"
#include "engine/display/UiDisplayBridge.h"
#include "engine/platform/NullWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "support/HeadlessGame.h"

#include <glm/vec2.hpp>

#include <memory>

namespace testing_support {

struct RealFontUi {
    explicit RealFontUi(HeadlessGame& game, glm::ivec2 size = {540, 960})
        : window(size), renderer(window.CreateRenderer()), display(game.GetEngine(), window, *renderer),
          ui(game.GetEngine()), bridge(ui, display, window)
    {
    }
    [[nodiscard]] bool HasRealFont() const { return renderer->Fonts().HasRealFont(); }

    engine::NullWindow window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Display display;
    engine::UiSystem ui;
    engine::UiDisplayBridge bridge;
};

} // namespace testing_support
