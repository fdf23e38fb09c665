#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::string Text::VisibleText() const { return richText ? RichText::Strip(_text) : _text; }

std::vector<UiTextSpan> Text::Spans() const
{
    if (richText)
        return RichText::Parse(_text, color);
    if (_text.empty())
        return {};
    return {{_text, {color.r, color.g, color.b, color.a}}};
}

UiTextStyle Text::Style() const
{
    UiTextStyle style;
    style.fontSize = fontSize;
    style.style = fontStyle;
    style.align = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    return style;
}

glm::vec2 Text::PreferredSize(float maxWidth) const
{
    return MeasureText(UiSystem::Fonts(), Spans(), Style(), wrap ? maxWidth : 0.f);
}

void Text::Paint(UiDrawList& list, const UiRect& rect, float alpha) const
{
    std::vector<UiTextSpan> spans = Spans();
    if (spans.empty())
        return;
    const glm::vec4 t{tint.r, tint.g, tint.b, tint.a * alpha};
    bool visible = false;
    for (UiTextSpan& span : spans) {
        span.color *= t;
        visible = visible || span.color.a > 0.f;
    }
    if (visible)
        list.AddText(rect, std::move(spans), Style());
}

} // namespace engine
