// GPU copies of meshes and textures, made on first use and refreshed when the
// CPU side's revision moves. Entries whose mesh or texture is gone are freed
// by Collect(). Owned by the GL renderer; needs its context current.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class GlResourceCache {
public:
    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    [[nodiscard]] const GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    [[nodiscard]] GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
    // Frees GPU copies whose source has been destroyed.
    void Collect();

    [[nodiscard]] size_t MeshCount() const noexcept { return _meshes.size(); }
    [[nodiscard]] size_t TextureCount() const noexcept { return _textures.size(); }

private:
    struct MeshEntry {
        GpuMesh gpu;
        uint64_t revision = 0;
        std::weak_ptr<const Mesh> source;
    };
    struct TextureEntry {
        GLuint id = 0;
        uint64_t revision = 0;
        std::weak_ptr<const Texture> source;
    };
    static void Upload(MeshEntry& entry, const Mesh& mesh);
    static void Upload(TextureEntry& entry, const Texture& texture);

    std::unordered_map<uint64_t, MeshEntry> _meshes;
    std::unordered_map<uint64_t, TextureEntry> _textures;
};

} // namespace engine
