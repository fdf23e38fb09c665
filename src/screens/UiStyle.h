// The look of the overlay and every dialog, chosen once: colours (from
// ColorPool where the game has a colour for it), font sizes, spacing, corner
// radii, and builder pieces that put them together (panels, buttons, labels).
// Sizes are reference-canvas units, laid out to read at 1080 x 1920 and on a
// 3:4 canvas (1440 x 1920), where windows keep their width and stay centred.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiNode.h"

#include <string>

namespace engine {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
} // namespace engine

namespace App {

class UiStyle {
public:
    UiStyle() = delete;

    // Colours.
    [[nodiscard]] static engine::Color Accent();        // ColorPool.Orange: titles, coins
    [[nodiscard]] static engine::Color Primary();       // ColorPool.Green: the main action
    [[nodiscard]] static engine::Color Secondary();     // ColorPool.Blue_Light: other actions
    [[nodiscard]] static engine::Color Danger();        // ColorPool.Red: quitting
    [[nodiscard]] static engine::Color Neutral();       // ColorPool.Grey: close, off switches
    static constexpr engine::Color PANEL{0.09f, 0.13f, 0.24f, 1.f}; // opaque: no text behind shows through
    static constexpr engine::Color PANEL_INSET{0.14f, 0.19f, 0.32f, 1.f};
    static constexpr engine::Color BAR{0.05f, 0.08f, 0.16f, 0.92f};
    static constexpr engine::Color DIM{0.f, 0.f, 0.f, 0.55f};
    static constexpr engine::Color FIELD{0.95f, 0.96f, 0.98f, 1.f};
    static constexpr engine::Color TEXT{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color TEXT_DARK{0.10f, 0.12f, 0.18f, 1.f};
    static constexpr engine::Color TEXT_MUTED{0.70f, 0.75f, 0.85f, 1.f};

    // Type scale.
    static constexpr float FONT_TITLE = 64.f;
    static constexpr float FONT_HEADING = 52.f;
    static constexpr float FONT_BODY = 44.f;
    static constexpr float FONT_BUTTON = 46.f;
    static constexpr float FONT_SMALL = 36.f;

    // Spacing and shapes.
    static constexpr float MARGIN = 48.f;
    static constexpr float GAP = 24.f;
    static constexpr float BUTTON_HEIGHT = 128.f;
    static constexpr float ROW_HEIGHT = 112.f;
    static constexpr float PANEL_RADIUS = 36.f;
    static constexpr float BUTTON_RADIUS = 28.f;
    static constexpr float WINDOW_WIDTH = 960.f;
    static constexpr float TOP_BAR_HEIGHT = 220.f;
    static constexpr float BOTTOM_MENU_HEIGHT = 200.f;

    // A rounded button with a centred label; Out() its Button and Text. A
    // Primary one is the main action: keyboard and pad focus starts there.
    [[nodiscard]] static engine::UiNode ButtonNode(std::string name, std::string label, engine::Color color,
                                                   engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& text);
    [[nodiscard]] static engine::UiNode ButtonNode(std::string name, std::string label, engine::Color color,
                                                   engine::Ref<engine::Button>& button);
    // A full-width row inside a list (a switch of the debug dialog).
    [[nodiscard]] static engine::UiNode RowButton(std::string name, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& text);
    // A one-line text entry; Out() its field.
    // A row with a label on the left and an on/off box on the right.
    [[nodiscard]] static engine::UiNode ToggleRow(std::string name, std::string label, engine::Ref<engine::Toggle>& toggle);
    // A text line of the given height that takes part in a vertical layout.
    [[nodiscard]] static engine::UiNode TextRow(std::string name, std::string text, float fontSize, float height,
                                                engine::Ref<engine::Text>& out, engine::Color color = TEXT);
    // The dimmed full-screen root of a dialog (it keeps taps from the screen
    // below) with its centred window, whose height follows its rows.
    [[nodiscard]] static engine::UiNode DialogRoot(std::string name);
    [[nodiscard]] static engine::UiNode DialogWindow(float width = WINDOW_WIDTH);
    [[nodiscard]] static engine::UiNode FieldNode(std::string name, std::string placeholder,
                                                  engine::Ref<engine::InputField>& field);

    // Puts one of IconArt's icons on `image` (drawn untinted, square). False
    // where no picture can be drawn (headless): the image keeps its plain shape.
    static bool ShowIcon(engine::Image& image, const char* icon);
    // A square icon button: a rounded coloured panel with the icon on it; the
    // text label stands in where the icon cannot be drawn.
    [[nodiscard]] static engine::UiNode IconButton(std::string name, const char* icon, std::string fallbackLabel,
                                                   engine::Color color, float size, engine::Ref<engine::Button>& button);
};

} // namespace App
