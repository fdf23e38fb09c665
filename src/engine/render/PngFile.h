// PNG files to and from Bitmaps through libpng: screenshots out, shipped
// pictures in. Failures are logged and reported, never thrown.
#pragma once

#include "engine/render/Bitmap.h"

#include <filesystem>
#include <optional>

namespace engine {

[[nodiscard]] bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file);
[[nodiscard]] std::optional<Bitmap> LoadPng(const std::filesystem::path& file);

} // namespace engine
