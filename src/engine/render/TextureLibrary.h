// Textures by resource path ("Textures/Flags/GER"), loaded once and shared.
// A path is served by the generator registered for its longest matching
// prefix (procedural art such as flags), else by the PNG file of that name
// under the assets. Unknown paths give null, logged once each. Its textures
// can make their pixels again (Texture::Remake), from the generator or file.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextureLibrary {
public:
    // Gets the rest of the path after the prefix; empty when it has no such picture.
    using Generator = std::function<std::optional<Bitmap>(std::string_view rest)>;

    [[nodiscard]] static std::shared_ptr<const Texture> Load(std::string_view path);
    static void RegisterGenerator(std::string prefix, Generator generator, TextureSettings settings = {});
    static void UnregisterGenerator(const std::string& prefix);
    // Forgets loaded textures (their users keep what they hold).
    static void ClearCache();
};

} // namespace engine
