// One frame of 3D drawing, independent of any scene: the camera, the light,
// the sky and flat lists of what to draw. The scene's renderer components
// fill it each frame (reading, never writing, their objects); a Renderer
// draws it. Cleared and refilled every frame; owns nothing but shared handles.
#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

namespace engine {

struct DirectionalLight {
    glm::vec3 direction{0.0f, -1.0f, 0.5f}; // the way the light travels
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
};

struct SkyColors {
    glm::vec4 top{0.36f, 0.58f, 0.86f, 1.0f};
    glm::vec4 horizon{0.72f, 0.84f, 0.95f, 1.0f};
};

struct MeshItem {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    Material material;
    bool isStatic = false; // part of the kept static layer (see StaticLayer.h)
};

// A textured rectangle in the world: turned to face the camera (billboard)
// or laid out by `orientation` (its plane faces the orientation's -z).
struct SpriteItem {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f, 0.5f};     // 0,0 bottom left
    std::shared_ptr<const Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1};    // u, v (top left), width, height
    glm::vec4 color{1.0f};
    bool billboard = true;
    bool uprightBillboard = false;   // turn about y only (crowd, trees)
    glm::quat orientation{1, 0, 0, 0};
    bool flipX = false;
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0;
    bool isStatic = false; // part of the kept static layer (see StaticLayer.h)
};

// A camera-facing ribbon through points (the trajectory arc, the ball trail).
// Width and colour are interpolated from start to end along the points, or
// taken per point when `widths` / `colors` match the point count.
struct PolylineItem {
    std::vector<glm::vec3> points;
    std::vector<float> widths;
    std::vector<glm::vec4> colors;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    std::shared_ptr<const Texture> texture; // u runs along the line
    BlendMode blend = BlendMode::Transparent;
    int sortingOrder = 0;
};

// A soft dark disc on the ground under a figure or the ball.
struct BlobShadowItem {
    glm::vec3 position{0.0f}; // on the ground
    float radius = 0.5f;
    float opacity = 0.5f;
};

struct RenderQueue {
    CameraView camera;
    DirectionalLight light;
    glm::vec3 ambient{0.45f};
    SkyColors sky;
    std::vector<MeshItem> meshes;
    std::vector<SpriteItem> sprites;
    std::vector<PolylineItem> polylines;
    std::vector<BlobShadowItem> shadows;

    void Clear();
    [[nodiscard]] size_t ItemCount() const noexcept
    {
        return meshes.size() + sprites.size() + polylines.size() + shadows.size();
    }
};

} // namespace engine
