// Text through SDL_ttf: the game's font (DejaVu Sans, copied into the build
// folder when the project is configured) at any pixel size, with glyph
// metrics cached. CreateFontLibrary falls back to ApproxFontLibrary, with a
// warning, when no font file opens.
#pragma once

#include "engine/render/FontLibrary.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

// The font file of a style: assets/Fonts first (a packaged game ships it
// there), then the build folder's copy, then the system's.
[[nodiscard]] std::optional<std::filesystem::path> FindFontFile(FontStyle style);

[[nodiscard]] std::unique_ptr<FontLibrary> CreateFontLibrary();

} // namespace engine
