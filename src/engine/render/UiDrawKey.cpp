// The exact key of a UI draw list's pixels.
#include "engine/render/UiDrawKey.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Writes all that the list's pixels depend on into one sequence of words, in a fixed order. Counts
// and lengths come before the variable parts, so different lists cannot run together into the same
// sequence.
UiDrawKey::UiDrawKey(const UiDrawList& list, const CanvasScale& canvas, glm::ivec2 drawable)
{
    Reserve(8 + list.Commands().size() * 20);
    Add(static_cast<uint32_t>(drawable.x));
    Add(static_cast<uint32_t>(drawable.y));
    Add(canvas.scale);
    Add(canvas.canvasSize);
    Add(canvas.windowSize);
    for (const UiDrawCommand& c : list.Commands()) {
        Add(static_cast<uint32_t>(c.type));
        Add(c.rect.x), Add(c.rect.y), Add(c.rect.width), Add(c.rect.height);
        Add(c.color);
        Add(c.cornerRadius);
        // Real ids start at 1, so 0 stands for no texture.
        Add(c.texture ? c.texture->Id() : uint64_t{0});
        Add(c.texture ? c.texture->Revision() : uint64_t{0});
        Add(c.uvRect);
        Add(static_cast<uint32_t>(c.spans.size()));
        for (const UiTextSpan& span : c.spans) {
            // The text's bytes, four to a word, after its length.
            Add(static_cast<uint32_t>(span.text.size()));
            for (size_t i = 0; i < span.text.size(); i += 4) {
                // Zeroed first because the last copy may fill only part of it: five bytes take two
                // words, the second with one byte of text.
                uint32_t word = 0;
                std::memcpy(&word, span.text.data() + i, std::min<size_t>(4, span.text.size() - i));
                Add(word);
            }
            Add(span.color);
        }
        const UiTextStyle& t = c.textStyle;
        Add(t.fontSize);
        // Packs three values into separate bits: style below bit 4, align from bit 4 and wrap at
        // bit 12. A style of 16 or more would run into align.
        Add(static_cast<uint32_t>(t.style) | static_cast<uint32_t>(t.align) << 4 | static_cast<uint32_t>(t.wrap) << 12);
        Add(t.lineSpacing);
    }
}

} // namespace engine
