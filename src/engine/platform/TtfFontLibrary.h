// Text through SDL_ttf: the game's font (DejaVu Sans, copied beside the
// assets when the project is configured) at any pixel size, with glyph
// metrics cached. CreateFontLibrary falls back to ApproxFontLibrary, with a
// warning, when no font file opens.
#pragma once

#include "engine/render/FontLibrary.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

// The font file of a style: assets/Fonts first, then the system's copy.
[[nodiscard]] std::optional<std::filesystem::path> FindFontFile(FontStyle style);

[[nodiscard]] std::unique_ptr<FontLibrary> CreateFontLibrary();

} // namespace engine
