// Glyph sheet in an R8 texture.
#include "engine/platform/GlGlyphAtlas.h"

#include <vector>

namespace engine {

GlGlyphAtlas::GlGlyphAtlas(int size)
    : _size(size)
    , _packer(size, size, 1)
{
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Linear filtering at a glyph's edge can read the texels around it, so unused parts of the
    // sheet must hold zero coverage, not undefined data.
    std::vector<uint8_t> zeros(static_cast<size_t>(size) * size, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

GlGlyphAtlas::~GlGlyphAtlas()
{
    glDeleteTextures(1, &_texture);
}

GlGlyphAtlas::Result GlGlyphAtlas::Find(FontLibrary& fonts, char32_t cp, int pixelSize, FontStyle style,
                                        const Entry*& entry)
{
    auto key = std::make_tuple(cp, pixelSize, style);
    if (auto it = _entries.find(key); it != _entries.end()) {
        entry = &it->second;
        return Result::Found;
    }
    Entry e;
    auto image = fonts.Rasterize(cp, pixelSize, style);
    // A glyph without an image skips the sheet but is still cached, as a zero-sized Entry, so it
    // is not rasterised again.
    if (image && image->width > 0 && image->height > 0) {
        auto at = _packer.Insert(image->width, image->height);
        // Nothing is cached and `entry` stays untouched, so the same call can be repeated after
        // Reset.
        if (!at)
            return Result::Full;
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Rows are tightly packed bytes: at the default alignment of 4, a glyph 5 wide would be
        // read as 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, image->width, image->height, GL_RED, GL_UNSIGNED_BYTE,
                        image->coverage.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const float s = static_cast<float>(_size);
        e.uv0 = glm::vec2(*at) / s;
        // A 10 by 12 glyph at (100, 50) in a 1024 sheet runs from (100/1024, 50/1024) to
        // (110/1024, 62/1024).
        e.uv1 = glm::vec2(*at + glm::ivec2(image->width, image->height)) / s;
        e.width = image->width;
        e.height = image->height;
        e.left = image->left;
        e.top = image->top;
    }
    // Map nodes do not move, so this pointer outlives later insertions, but not Reset.
    entry = &_entries.emplace(key, e).first->second;
    return Result::Found;
}

void GlGlyphAtlas::Reset()
{
    // Entries and packer must be emptied together: a kept entry would show texels since given to
    // another glyph.
    _entries.clear();
    _packer.Reset();
    // Clear the sheet so old glyphs cannot bleed into the padding of new ones.
    std::vector<uint8_t> zeros(static_cast<size_t>(_size) * _size, 0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _size, _size, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

} // namespace engine
