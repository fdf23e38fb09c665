// A picture in the 3D world (crowd rows, flashes, markers): a rectangle of
// `size` metres at the object's position, scaled by the object, facing the
// camera or lying in the object's own plane. Transparent; drawn sorted.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {

enum class BillboardMode {
    None,    // in the object's xy plane, facing its -z
    Facing,  // turned fully towards the camera
    Upright, // turned about the vertical only (people, trees)
};

class SpriteRenderer : public RenderComponent {
public:
    std::shared_ptr<const Texture> sprite;
    glm::vec4 uvRect{0, 0, 1, 1}; // u, v (top left), width, height
    Color color = Color::White();
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f}; // 0,0: bottom left
    bool flipX = false;
    BillboardMode billboard = BillboardMode::None;
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0;

    // Width and height in the world, with the object's scale.
    [[nodiscard]] glm::vec2 WorldSize() const;

    void Draw(RenderQueue& queue) const override;
};

} // namespace engine
