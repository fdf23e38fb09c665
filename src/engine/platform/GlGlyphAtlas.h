// The glyph cache: glyph images rasterised once per (code point, pixel size,
// style) into one single-channel texture. When the sheet is full the caller
// draws what it has batched, calls Reset and asks again. Owned by the UI pass.
#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/ShelfPacker.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <map>
#include <tuple>

namespace engine {

class GlGlyphAtlas {
public:
    struct Entry {
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        int width = 0, height = 0, left = 0, top = 0;
    };
    enum class Result { Found, Full };

    explicit GlGlyphAtlas(int size = 1024);
    ~GlGlyphAtlas();
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

    // On Found, `entry` points at the cached glyph (width 0: nothing to draw).
    Result Find(FontLibrary& fonts, char32_t cp, int pixelSize, FontStyle style, const Entry*& entry);
    void Reset();
    [[nodiscard]] GLuint TextureId() const noexcept { return _texture; }
    [[nodiscard]] size_t GlyphCount() const noexcept { return _entries.size(); }

private:
    int _size;
    GLuint _texture = 0;
    ShelfPacker _packer;
    std::map<std::tuple<char32_t, int, FontStyle>, Entry> _entries;
};

} // namespace engine
