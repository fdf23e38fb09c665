// One frame of 2D drawing for the UI canvas, in canvas units (the 1080x1920
// reference canvas, origin top left, y down). The UI toolkit fills it in
// paint order (first command at the bottom); a Renderer draws it over the 3D
// view. Clip rectangles nest through PushClip/PopClip (scroll areas).
#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] float Right() const noexcept { return x + width; }
    [[nodiscard]] float Bottom() const noexcept { return y + height; }
    [[nodiscard]] bool Contains(glm::vec2 p) const noexcept
    {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    // The overlap of two rectangles; zero-sized when they do not meet.
    [[nodiscard]] UiRect Intersect(const UiRect& other) const noexcept;
};

enum class UiCommandType {
    Rect,     // solid colour, optionally rounded (cornerRadius)
    Image,    // texture region tinted by colour, optionally rounded
    Text,     // spans laid out in the rect
    PushClip, // later commands are clipped to rect (intersected with the current clip)
    PopClip,
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

enum class FontStyle { Regular, Bold };

// A piece of text in one colour (rich text "<color=...>" becomes several spans).
struct UiTextSpan {
    std::string text; // UTF-8; "\n" breaks the line
    glm::vec4 color{1.0f};
};

struct UiTextStyle {
    float fontSize = 48.0f;  // canvas units: the height of a line's em box
    FontStyle style = FontStyle::Regular;
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;        // break lines at spaces to fit the rect's width
    float lineSpacing = 1.0f;
};

struct UiDrawCommand {
    UiCommandType type = UiCommandType::Rect;
    UiRect rect;
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;              // Rect and Image
    std::shared_ptr<const Texture> texture; // Image
    glm::vec4 uvRect{0, 0, 1, 1};           // Image: u, v (top left), width, height
    std::vector<UiTextSpan> spans;          // Text
    UiTextStyle textStyle;                  // Text
};

class UiDrawList {
public:
    void Clear() { _commands.clear(); }
    [[nodiscard]] const std::vector<UiDrawCommand>& Commands() const noexcept { return _commands; }
    [[nodiscard]] bool Empty() const noexcept { return _commands.empty(); }

    void AddRect(const UiRect& rect, glm::vec4 color, float cornerRadius = 0.0f);
    void AddImage(const UiRect& rect, std::shared_ptr<const Texture> texture, glm::vec4 tint = glm::vec4(1.0f),
                  glm::vec4 uvRect = {0, 0, 1, 1}, float cornerRadius = 0.0f);
    void AddText(const UiRect& rect, std::string text, glm::vec4 color, const UiTextStyle& style);
    void AddText(const UiRect& rect, std::vector<UiTextSpan> spans, const UiTextStyle& style);
    void PushClip(const UiRect& rect);
    void PopClip();
    void Add(UiDrawCommand command) { _commands.push_back(std::move(command)); }

private:
    std::vector<UiDrawCommand> _commands;
};

} // namespace engine
