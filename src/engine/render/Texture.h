// An image for the GPU: pixels kept on the CPU plus how they are sampled.
// Shared (shared_ptr) by materials, sprites and UI images; renderers upload
// it on first use and again whenever Revision() moves. A texture that can
// make its pixels again (from its asset file or generator) lets the GPU hold
// the only copy: the renderer drops the CPU one after the upload and has them
// made again when a new GL context needs them.
#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;
};

class Texture {
public:
    // Makes the same pixels again; nullopt when it cannot (the file is gone).
    using Source = std::function<std::optional<Bitmap>()>;

    explicit Texture(Bitmap pixels, TextureSettings settings = {}, Source source = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] static std::shared_ptr<Texture> Create(Bitmap pixels, TextureSettings settings = {},
                                                         Source source = {});

    // The CPU copy; empty once a renderer dropped it (see DropPixels).
    [[nodiscard]] const Bitmap& Pixels() const noexcept { return _pixels; }
    [[nodiscard]] const TextureSettings& Settings() const noexcept { return _settings; }
    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    // New pixels of the program's own: they have no source to be made from.
    void SetPixels(Bitmap pixels);

    [[nodiscard]] bool HasSource() const noexcept { return static_cast<bool>(_source); }
    // The pixels made again from the source (null without one).
    [[nodiscard]] std::optional<Bitmap> Remake() const;
    // Frees the CPU copy when the source can make it again; a renderer calls
    // it once the GPU holds the pixels. A cache, hence const.
    void DropPixels() const;

    [[nodiscard]] uint64_t Id() const noexcept { return _id; }
    [[nodiscard]] uint64_t Revision() const noexcept { return _revision; }

private:
    mutable Bitmap _pixels;
    TextureSettings _settings;
    Source _source;
    int _width = 0;
    int _height = 0;
    uint64_t _id;
    uint64_t _revision = 1;
};

} // namespace engine
