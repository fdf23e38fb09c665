// Builds the per-frame triangles of sprites, ribbons (lines and trails) and
// blob shadows, facing the camera as asked. Pure geometry shared by the
// renderers; output is appended to a vertex list as triangles (3 per face).
#pragma once

#include "engine/render/RenderQueue.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

struct DynamicVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Each returns the number of vertices appended.
size_t AppendSprite(std::vector<DynamicVertex>& out, const SpriteItem& sprite, const CameraView& camera);
size_t AppendPolyline(std::vector<DynamicVertex>& out, const PolylineItem& line, const CameraView& camera);
size_t AppendBlobShadow(std::vector<DynamicVertex>& out, const BlobShadowItem& shadow);

} // namespace engine
