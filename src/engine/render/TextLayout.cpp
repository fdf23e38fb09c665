// Greedy line filling: words go on the current line while they fit.
#include "engine/render/TextLayout.h"

#include "engine/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns text spans into glyph positions in two passes. The spans are first flattened into one run
// of characters, each with its own colour and advance, so a word may cross a span border without a
// break there. BreakLines then cuts that run into lines, and LayoutText aligns each line and walks
// its advances to place the glyphs. MeasureText takes the same path and keeps only the size, so
// measuring and drawing break lines by the same rules.
struct Char {
    char32_t cp;
    glm::vec4 color;
    float advance;
};

struct Line {
    std::vector<Char> chars;
    float width = 0.0f;
};

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t';
}

// Width of a line without its trailing spaces (they do not count for alignment).
float VisibleWidth(const std::vector<Char>& chars)
{
    size_t end = chars.size();
    while (end > 0 && IsSpace(chars[end - 1].cp))
        --end;
    float w = 0.0f;
    for (size_t i = 0; i < end; ++i)
        w += chars[i].advance;
    return w;
}

// Takes one token at a time: a "\n", a run of spaces or a word. While lines fill, a line's width
// counts its trailing spaces; only at the end is it replaced by the visible width. With a limit of
// 100, a word of 60, a space of 10 and a word of 40 come to 110, so the second word wraps and the
// first line ends with width 60.
std::vector<Line> BreakLines(const std::vector<Char>& text, float maxWidth, bool wrap)
{
    // There is at least one line from the start, so current() has something to refer to.
    std::vector<Line> lines(1);
    auto current = [&]() -> Line& { return lines.back(); };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i].cp == U'\n') {
            // The break itself is stored in no line, and a "\n" at the very end still leaves an
            // empty last line that counts towards the height.
            lines.emplace_back();
            ++i;
            continue;
        }
        // One word (or one run of spaces).
        size_t j = i;
        bool spaces = IsSpace(text[i].cp);
        float width = 0.0f;
        while (j < text.size() && text[j].cp != U'\n' && IsSpace(text[j].cp) == spaces) {
            width += text[j].advance;
            ++j;
        }
        // The 0.01 absorbs float rounding in the summed advances, so a word that exactly fills the
        // box does not wrap.
        const bool fits = !wrap || maxWidth <= 0.0f || current().width + width <= maxWidth + 0.01f;
        if (spaces || fits) {
            // Spaces never start a wrapped line.
            if (!(spaces && wrap && current().chars.empty() && lines.size() > 1)) {
                current().chars.insert(current().chars.end(), text.begin() + i, text.begin() + j);
                current().width += width;
            }
        } else if (!current().chars.empty() && width <= maxWidth + 0.01f) {
            lines.emplace_back();
            continue; // place the word again on the new line
        } else {
            // Wider than a whole line: break between letters.
            for (size_t k = i; k < j; ++k) {
                // An empty line takes a letter even if that alone is too wide, so each line holds
                // something. Letters of 10 in a box of 25 fall two to a line.
                if (!current().chars.empty() && current().width + text[k].advance > maxWidth + 0.01f)
                    lines.emplace_back();
                current().chars.push_back(text[k]);
                current().width += text[k].advance;
            }
        }
        i = j;
    }
    for (auto& line : lines)
        line.width = VisibleWidth(line.chars);
    return lines;
}

} // namespace

TextLayoutResult LayoutText(FontLibrary& fonts, const std::vector<UiTextSpan>& spans, const UiTextStyle& style,
                            glm::vec2 boxSize, int pixelSize)
{
    TextLayoutResult result;
    pixelSize = std::max(pixelSize, 1);
    std::vector<Char> chars;
    for (const auto& span : spans)
        for (char32_t cp : DecodeUtf8(span.text)) {
            if (cp == U'\r')
                continue;
            // A line break has no glyph to look up, so it gets no advance.
            float advance = cp == U'\n' ? 0.0f : fonts.Glyph(cp, pixelSize, style.style).advance;
            chars.push_back({cp, span.color, advance});
        }
    if (chars.empty())
        return result;

    auto lines = BreakLines(chars, boxSize.x, style.wrap);
    const float lineHeight = fonts.LineHeight(pixelSize, style.style) * style.lineSpacing;
    const float ascent = fonts.Ascent(pixelSize, style.style);
    const float totalHeight = lineHeight * static_cast<float>(lines.size());

    // The value counts along the rows: 5 gives column 2 and row 1, which is right and middle.
    int column = static_cast<int>(style.align) % 3; // left, centre, right
    int row = static_cast<int>(style.align) / 3;    // upper, middle, lower
    float top = 0.0f;
    // Text taller than the box gets a negative top: 70 in a box of 50 starts at -10 when centred.
    if (row == 1)
        top = (boxSize.y - totalHeight) * 0.5f;
    else if (row == 2)
        top = boxSize.y - totalHeight;

    float widest = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        float x = 0.0f;
        if (column == 1)
            x = (boxSize.x - line.width) * 0.5f;
        else if (column == 2)
            x = boxSize.x - line.width;
        // Each line starts on a whole pixel, as does its baseline, but the advances added after
        // that are not rounded.
        x = std::round(x);
        float baseline = std::round(top + lineHeight * static_cast<float>(l) + ascent);
        for (const auto& c : line.chars) {
            // A space yields no glyph and only moves the pen.
            if (!IsSpace(c.cp))
                result.glyphs.push_back({c.cp, {x, baseline}, c.color});
            x += c.advance;
        }
    }
    result.size = {widest, totalHeight};
    result.lineCount = static_cast<int>(lines.size());
    return result;
}

// The font size is rounded to whole pixels, so 13.6 is measured at 14. Upper alignment never reads
// the box height, which is passed as 0.
glm::vec2 MeasureText(FontLibrary& fonts, const std::vector<UiTextSpan>& spans, const UiTextStyle& style,
                      float maxWidth)
{
    int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    UiTextStyle measured = style;
    measured.align = TextAlign::UpperLeft;
    return LayoutText(fonts, spans, measured, {maxWidth, 0.0f}, pixelSize).size;
}

} // namespace engine
