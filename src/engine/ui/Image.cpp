/*
 * Resolves a sprite name to a texture once, when the name is set, and paints that texture or a
 * plain rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"

namespace engine {
namespace {
Image::SpriteLoader& Loader()
{
    static Image::SpriteLoader loader;
    return loader;
}
} // namespace

void Image::SetSpriteLoader(SpriteLoader loader) { Loader() = std::move(loader); }

void Image::SetSprite(std::string name)
{
    _spriteName = std::move(name);
    // A loader installed later does not reach names set before it; they must be set again.
    _sprite = (!_spriteName.empty() && Loader()) ? Loader()(_spriteName) : nullptr;
}

void Image::Paint(UiDrawList& list, const UiRect& rect, float alpha) const
{
    const glm::vec4 c = FinalColor(alpha);
    if (c.a <= 0.f)
        return;
    if (_sprite)
        list.AddImage(rect, _sprite, c, {0, 0, 1, 1}, cornerRadius);
    else
        list.AddRect(rect, c, cornerRadius);
}

} // namespace engine
