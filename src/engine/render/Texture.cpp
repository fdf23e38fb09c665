// Texture identity and pixel updates.
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {

uint64_t NextTextureId()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace

Texture::Texture(Bitmap pixels, TextureSettings settings)
    : _pixels(std::move(pixels))
    , _settings(settings)
    , _id(NextTextureId())
{
}

std::shared_ptr<Texture> Texture::Create(Bitmap pixels, TextureSettings settings)
{
    return std::make_shared<Texture>(std::move(pixels), settings);
}

void Texture::SetPixels(Bitmap pixels)
{
    _pixels = std::move(pixels);
    ++_revision;
}

} // namespace engine
