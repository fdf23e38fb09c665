// Helpers that append UI draw commands.
#include "engine/render/UiDrawList.h"

#include <algorithm>

namespace engine {

// Records UI drawing as a flat list of commands in call order, for a renderer to carry out later.
// Each helper fills the fields its type needs and leaves the rest at their defaults. Intersect
// gives the area two rectangles share.
UiRect UiRect::Intersect(const UiRect& o) const noexcept
{
    float left = std::max(x, o.x);
    float top = std::max(y, o.y);
    float right = std::min(Right(), o.Right());
    float bottom = std::min(Bottom(), o.Bottom());
    // Rectangles that do not meet get size 0 instead of a negative one: spans 0 to 10 and 15 to 20
    // give left 15, right 10 and width 0.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

void UiDrawList::AddRect(const UiRect& rect, glm::vec4 color, float cornerRadius)
{
    UiDrawCommand c;
    c.type = UiCommandType::Rect;
    c.rect = rect;
    c.color = color;
    c.cornerRadius = cornerRadius;
    _commands.push_back(std::move(c));
}

void UiDrawList::AddImage(const UiRect& rect, std::shared_ptr<const Texture> texture, glm::vec4 tint,
                          glm::vec4 uvRect, float cornerRadius)
{
    UiDrawCommand c;
    c.type = UiCommandType::Image;
    c.rect = rect;
    c.color = tint;
    c.texture = std::move(texture);
    c.uvRect = uvRect;
    c.cornerRadius = cornerRadius;
    _commands.push_back(std::move(c));
}

void UiDrawList::AddText(const UiRect& rect, std::string text, glm::vec4 color, const UiTextStyle& style)
{
    // Wraps the text in a single span, which carries the colour; the command's own colour is not
    // set.
    AddText(rect, std::vector<UiTextSpan>{{std::move(text), color}}, style);
}

void UiDrawList::AddText(const UiRect& rect, std::vector<UiTextSpan> spans, const UiTextStyle& style)
{
    UiDrawCommand c;
    c.type = UiCommandType::Text;
    c.rect = rect;
    c.spans = std::move(spans);
    c.textStyle = style;
    _commands.push_back(std::move(c));
}

// Only records the rectangle: it is not intersected with clips pushed earlier.
void UiDrawList::PushClip(const UiRect& rect)
{
    UiDrawCommand c;
    c.type = UiCommandType::PushClip;
    c.rect = rect;
    _commands.push_back(std::move(c));
}

// The list keeps no count of open clips, so matching each pop to a push is up to the caller.
void UiDrawList::PopClip()
{
    UiDrawCommand c;
    c.type = UiCommandType::PopClip;
    _commands.push_back(std::move(c));
}

} // namespace engine
