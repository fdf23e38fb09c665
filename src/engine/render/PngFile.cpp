// libpng's simplified interface reads and writes RGBA8 rows straight from
// and into the bitmap's bytes.
#include "engine/render/PngFile.h"

#include "engine/core/Log.h"

#include <png.h>

#include <string>

namespace engine {
namespace {

// Both functions drive a png_image control block, zeroed and stamped with the version as libpng
// requires. Its calls return zero on failure and leave the reason in the block's message. Saving
// hands over the whole bitmap in one call. Loading takes two steps, header first, so that the size
// is checked before a Bitmap of that size is allocated.
constexpr png_uint_32 kMaxSide = 16384;

} // namespace

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file)
{
    if (bitmap.Empty()) {
        Log::Write(LogPriority::Warning, "[SavePng] Nothing to save: the picture is empty");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that rows are packed, width * 4 bytes each, so the bitmap
    // must hold no padding between rows.
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, bitmap.Data(), 0, nullptr)) {
        Log::Write(LogPriority::Error, "[SavePng] Cannot write " + file.string() + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

std::optional<Bitmap> LoadPng(const std::filesystem::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        Log::Write(LogPriority::Warning, "[LoadPng] Cannot read " + file.string() + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // A damaged header must not ask for gigabytes: no texture is larger than this.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        Log::Write(LogPriority::Warning, "[LoadPng] " + file.string() + " is too large (" + std::to_string(image.width)
                                             + "x" + std::to_string(image.height) + ")");
        // A successful begin leaves the file open and reader state allocated, so leaving before
        // the finish call must free them.
        png_image_free(&image);
        return std::nullopt;
    }
    // Set between the two steps: libpng then converts whatever the file holds, such as grey or
    // palette, to RGBA8.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.Data(), 0, nullptr)) {
        Log::Write(LogPriority::Warning, "[LoadPng] Cannot read " + file.string() + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // No free here, because png_image_finish_read releases the reader state itself.
    return bitmap;
}

} // namespace engine
