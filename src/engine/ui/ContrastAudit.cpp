/*
 * Gathers what the canvases paint into one back-to-front list, then judges each text in it against
 * the entries before it. A text's glyph box is rebuilt from its layout, cut to its clip and
 * sampled at fifteen points; at each point the visible spans are blended over the ground there and
 * measured. The span and point with the lowest ratio give the result. Each canvas is laid out
 * before its paint order is read, so the rectangles are current.
 */
#include "engine/ui/ContrastAudit.h"

#include "engine/core/ColorScience.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <span>

namespace engine {
namespace {

// Where the laid-out text lies in its rectangle.
UiRect GlyphBox(const Text& text, const UiRect& rect)
{
    UiTextStyle style = text.Style();
    // The fitted size replaces the style's own before measuring, because it depends on the
    // rectangle.
    style.fontSize = text.FittedFontSize(rect);
    const glm::vec2 size = MeasureText(UiSystem::Fonts(), text.Spans(), style, text.wrap ? rect.width : 0.f);
    UiRect box{rect.x, rect.y, size.x, size.y};
    const int align = static_cast<int>(text.alignment);
    // Alignments count along the rows: 5 gives column 2 and row 1, which is right, middle.
    const int column = align % 3, row = align / 3; // left, centre, right; upper, middle, lower
    // Shares out the spare width: a text 60 wide in a rectangle of 100 moves by 0, 20 or 40.
    box.x += (rect.width - size.x) * (column == 0 ? 0.f : column == 1 ? 0.5f : 1.f);
    box.y += (rect.height - size.y) * (row == 0 ? 0.f : row == 1 ? 0.5f : 1.f);
    return box;
}

// Points spread over the inner part of the box (glyphs rarely reach its edges).
std::vector<glm::vec2> SamplePoints(const UiRect& box)
{
    std::vector<glm::vec2> points;
    for (float fy : {0.3f, 0.5f, 0.7f})
        for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            points.push_back({box.x + box.width * fx, box.y + box.height * fy});
    return points;
}

Color GroundAt(glm::vec2 point, std::span<const PaintedGraphic> below, const Color& backdrop)
{
    Color ground = backdrop;
    // Back to front, so each plain image lies over the result so far; a skipped one leaves the
    // ground as it was.
    for (const PaintedGraphic& p : below) {
        const auto* image = dynamic_cast<const Image*>(p.graphic);
        if (!image || !image->SpriteName().empty() || !p.rect.Contains(point) || !p.clip.Contains(point))
            continue;
        const glm::vec4 c = image->FinalColor(p.alpha);
        ground = Over({c.r, c.g, c.b, c.a}, ground);
    }
    return {ground.r, ground.g, ground.b, 1.f};
}

} // namespace

std::vector<TextContrast> AuditTextContrast(const Color& backdrop)
{
    std::vector<PaintedGraphic> painted;
    for (const Canvas* canvas : Canvas::All()) {
        canvas->UpdateLayout();
        const std::vector<PaintedGraphic> more = canvas->PaintOrder();
        painted.insert(painted.end(), more.begin(), more.end());
    }
    std::vector<TextContrast> out;
    for (size_t i = 0; i < painted.size(); ++i) {
        const auto* text = dynamic_cast<const Text*>(painted[i].graphic);
        if (!text)
            continue;
        const std::string visible = text->VisibleText();
        if (visible.find_first_not_of(" \n\t") == std::string::npos)
            continue;
        const UiRect box = GlyphBox(*text, painted[i].rect);
        // Only the part inside the clip is sampled, so a half-scrolled label is judged by what
        // shows.
        const UiRect seen = box.Intersect(painted[i].clip);
        if (seen.width <= 0.f || seen.height <= 0.f)
            continue; // scrolled out of its list's view
        // A view into `painted`, which must not grow from here on.
        const std::span<const PaintedGraphic> below(painted.data(), i);
        TextContrast result;
        bool shown = false;
        for (const glm::vec2 point : SamplePoints(seen)) {
            const Color ground = GroundAt(point, below, backdrop);
            for (const UiTextSpan& span : text->Spans()) {
                // The painted alpha scales the tint's alpha only: 0.8 under 0.5 becomes 0.4, and
                // the span's own alpha multiplies that.
                const glm::vec4 tint{text->tint.r, text->tint.g, text->tint.b, text->tint.a * painted[i].alpha};
                const glm::vec4 c = span.color * tint;
                if (c.a <= 0.f || span.text.find_first_not_of(" \n\t") == std::string::npos)
                    continue;
                const Color drawn = Over({c.r, c.g, c.b, c.a}, ground);
                const double ratio = ContrastRatio(drawn, ground);
                // The first measured span is taken whatever its ratio; later ones must be strictly
                // worse to replace it.
                if (!shown || ratio < result.ratio) {
                    result.color = drawn;
                    result.ground = ground;
                    result.ratio = ratio;
                }
                shown = true;
            }
        }
        if (!shown)
            continue; // fully faded out
        result.text = text;
        result.path = text->GetGameObject()->Path();
        result.visible = visible;
        result.box = seen;
        out.push_back(std::move(result));
    }
    return out;
}

} // namespace engine
