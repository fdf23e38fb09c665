// Texture identity and pixel updates.
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {

// Gives each texture an id of its own, counted from 1, which leaves 0 free to mean no texture, and
// manages its CPU pixels.
uint64_t NextTextureId()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace

// The size is read from _pixels, since the parameter has already been moved from.
Texture::Texture(Bitmap pixels, TextureSettings settings, Source source)
    : _pixels(std::move(pixels))
    , _settings(settings)
    , _source(std::move(source))
    , _width(_pixels.Width())
    , _height(_pixels.Height())
    , _id(NextTextureId())
{
}

std::shared_ptr<Texture> Texture::Create(Bitmap pixels, TextureSettings settings, Source source)
{
    return std::make_shared<Texture>(std::move(pixels), settings, std::move(source));
}

void Texture::SetPixels(Bitmap pixels)
{
    _pixels = std::move(pixels);
    _width = _pixels.Width();
    _height = _pixels.Height();
    // The old source would bring back the old picture, and DropPixels would discard the new one.
    _source = {};
    ++_revision;
}

std::optional<Bitmap> Texture::Remake() const
{
    return _source ? _source() : std::nullopt;
}

void Texture::DropPixels() const
{
    if (_source)
        _pixels = Bitmap();
}

} // namespace engine
