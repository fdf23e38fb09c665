// An image for the GPU: pixels kept on the CPU plus how they are sampled.
// Shared (shared_ptr) by materials, sprites and UI images; renderers upload
// it on first use and again whenever Revision() moves.
#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <memory>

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
    explicit Texture(Bitmap pixels, TextureSettings settings = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] static std::shared_ptr<Texture> Create(Bitmap pixels, TextureSettings settings = {});

    [[nodiscard]] const Bitmap& Pixels() const noexcept { return _pixels; }
    [[nodiscard]] const TextureSettings& Settings() const noexcept { return _settings; }
    [[nodiscard]] int Width() const noexcept { return _pixels.Width(); }
    [[nodiscard]] int Height() const noexcept { return _pixels.Height(); }
    void SetPixels(Bitmap pixels);

    [[nodiscard]] uint64_t Id() const noexcept { return _id; }
    [[nodiscard]] uint64_t Revision() const noexcept { return _revision; }

private:
    Bitmap _pixels;
    TextureSettings _settings;
    uint64_t _id;
    uint64_t _revision = 1;
};

} // namespace engine
