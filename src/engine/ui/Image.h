// A coloured rectangle, optionally with rounded corners or a sprite. A sprite
// is named by resource path; the loader that turns names into textures is
// installed by whoever can decode pictures (the platform layer), so headless
// runs draw the plain colour.
#pragma once

#include "engine/ui/Graphic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

class Image : public Graphic {
public:
    using SpriteLoader = std::function<std::shared_ptr<const Texture>(std::string_view name)>;

    float cornerRadius = 0.f;

    void SetSprite(std::string name);
    [[nodiscard]] const std::string& SpriteName() const noexcept { return _spriteName; }
    [[nodiscard]] const std::shared_ptr<const Texture>& Sprite() const noexcept { return _sprite; }

    void Paint(UiDrawList& list, const UiRect& rect, float alpha) const override;

    static void SetSpriteLoader(SpriteLoader loader);

private:
    std::string _spriteName;
    std::shared_ptr<const Texture> _sprite;
};

} // namespace engine
