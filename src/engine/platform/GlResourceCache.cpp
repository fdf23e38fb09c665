// Mesh buffers (interleaved position, normal, uv) and RGBA8 textures.
#include "engine/platform/GlResourceCache.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <optional>

namespace engine {

// Keeps one GL copy for each mesh or texture, keyed by the source's Id() and made when a caller
// first asks for it. MeshFor() and TextureFor() compare the stored revision with the source's and
// run Upload() when they differ, so an unchanged source costs a map lookup. Entries hold their
// source by weak_ptr, so the cache keeps no mesh or texture alive. Collect() deletes the GL
// objects of expired sources, and the destructor deletes those still left.
GlResourceCache::~GlResourceCache()
{
    for (auto& [id, e] : _meshes) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vbo);
        glDeleteBuffers(1, &e.gpu.ibo);
    }
    for (auto& [id, e] : _textures)
        glDeleteTextures(1, &e.id);
}

const GpuMesh& GlResourceCache::MeshFor(const std::shared_ptr<const Mesh>& mesh)
{
    // A miss inserts a default entry; a hit leaves the stored one alone. The reference returned at
    // the end survives later insertions, since unordered_map does not move its elements, but not
    // the Collect() that erases the entry.
    auto [it, inserted] = _meshes.try_emplace(mesh->Id());
    MeshEntry& e = it->second;
    if (inserted) {
        e.source = mesh;
        glGenVertexArrays(1, &e.gpu.vao);
        glGenBuffers(1, &e.gpu.vbo);
        glGenBuffers(1, &e.gpu.ibo);
    }
    // A new entry starts at revision 0, so the first upload depends on the source's revision being
    // something else.
    if (e.revision != mesh->Revision()) {
        Upload(e, *mesh);
        e.revision = mesh->Revision();
    }
    return e.gpu;
}

void GlResourceCache::Upload(MeshEntry& e, const Mesh& mesh)
{
    // Bound first because the VAO records the index buffer binding and the attribute pointers set
    // below.
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later index buffer binding cannot land in this VAO.
    glBindVertexArray(0);
    e.gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
}

GLuint GlResourceCache::TextureFor(const std::shared_ptr<const Texture>& texture)
{
    auto [it, inserted] = _textures.try_emplace(texture->Id());
    TextureEntry& e = it->second;
    if (inserted) {
        e.source = texture;
        glGenTextures(1, &e.id);
    }
    if (e.revision != texture->Revision()) {
        Upload(e, *texture);
        e.revision = texture->Revision();
    }
    return e.id;
}

void GlResourceCache::Upload(TextureEntry& e, const Texture& texture)
{
    const auto& s = texture.Settings();
    glBindTexture(GL_TEXTURE_2D, e.id);
    // RGBA8 rows are multiples of 4 bytes (3 pixels make 12), so they need no padding. The setting
    // is context-wide, hence set before each upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Pixels dropped after an earlier upload (another context had them) are
    // made again from the texture's source.
    std::optional<Bitmap> remade;
    if (texture.Pixels().Empty() && texture.HasSource()) {
        remade = texture.Remake();
        if (!remade)
            Log::Write(LogPriority::Warning, "[GlResourceCache] a texture's pixels could not be made again");
    }
    const Bitmap& pixels = remade ? *remade : texture.Pixels();
    static const uint8_t magenta[4] = {255, 0, 255, 255};
    // With no pixels at all, a single magenta texel is uploaded, so the texture can still be
    // sampled and the gap shows.
    const bool empty = pixels.Empty();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : pixels.Width(), empty ? 1 : pixels.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, empty ? magenta : pixels.Data());
    const bool mip = s.mipmaps && !empty;
    if (mip)
        glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = s.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter is chosen only when the mip chain was generated; without one the texture
    // would be incomplete.
    const GLint min = s.filter == TextureFilter::Nearest ? (mip ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                                                         : (mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = s.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Must stay last: `pixels` may refer to the texture's own bitmap.
    texture.DropPixels(); // the GPU holds them now
}

void GlResourceCache::Collect()
{
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.gpu.vao);
            glDeleteBuffers(1, &it->second.gpu.vbo);
            glDeleteBuffers(1, &it->second.gpu.ibo);
            // erase() returns the next entry, so the iterator is advanced by hand only when
            // nothing was erased.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
