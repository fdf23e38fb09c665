/*
 * Turns the text into coloured spans, which serve both measuring and drawing. Paint multiplies
 * tint and group alpha into each span, because markup colours replace the base colour and
 * FinalColor would miss them. It then picks the font size and adds the shadow before the text.
 */
#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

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

float Text::FittedFontSize(const UiRect& rect) const
{
    if (!bestFit || rect.width <= 0.f || rect.height <= 0.f)
        return fontSize;
    const std::vector<UiTextSpan> spans = Spans();
    UiTextStyle style = Style();
    // Keeps a minimum above fontSize from enlarging the text.
    const float smallest = std::min(minFontSize, fontSize);
    // Shrinks in steps of a tenth; a handful of measurements at most.
    while (true) {
        const glm::vec2 size = MeasureText(UiSystem::Fonts(), spans, style, wrap ? rect.width : 0.f);
        // Wrapped text is laid out to the width, so only its height is tested; an overshoot of up
        // to half a unit passes.
        const bool fits = size.y <= rect.height + 0.5f && (wrap || size.x <= rect.width + 0.5f);
        if (fits || style.fontSize <= smallest)
            return style.fontSize;
        // From 48 with a minimum of 24 the sizes run 48, 43.2, 38.9 and so on to 25.5, then 24,
        // where the loop ends even if the text still overflows.
        style.fontSize = std::max(smallest, style.fontSize * 0.9f);
    }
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
    if (!visible)
        return;
    UiTextStyle style = Style();
    style.fontSize = FittedFontSize(rect);
    if (shadowColor.a > 0.f) {
        std::vector<UiTextSpan> shadow = spans;
        // Uses the span's alpha after tint and group, so the shadow fades with its text: 0.5 * 0.4
        // = 0.2.
        for (UiTextSpan& span : shadow)
            span.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * span.color.a};
        UiRect at = rect;
        at.x += shadowOffset.x;
        at.y += shadowOffset.y;
        list.AddText(at, std::move(shadow), style);
    }
    list.AddText(rect, std::move(spans), style);
}

} // namespace engine
