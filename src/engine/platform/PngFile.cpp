// SDL_image wraps libpng; a surface over the bitmap's bytes avoids a copy.
#include "engine/platform/PngFile.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

namespace engine {

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file)
{
    if (bitmap.Empty()) {
        Log::Write(LogPriority::Warning, "[SavePng] Nothing to save: the picture is empty");
        return false;
    }
    // The surface borrows the bitmap's memory, so the bitmap must stay alive until the surface is
    // freed. The const_cast only suits SDL's signature; saving reads the pixels. The row length is
    // the width times 4 with no padding: 400 bytes for 100 pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.Data()), bitmap.Width(),
                                                              bitmap.Height(), 32, bitmap.Width() * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Write(LogPriority::Error, std::string("[SavePng] ") + SDL_GetError());
        return false;
    }
    const int status = IMG_SavePNG(surface, file.string().c_str());
    // This frees the surface only; the pixels still belong to the bitmap.
    SDL_FreeSurface(surface);
    if (status != 0) {
        Log::Write(LogPriority::Error, "[SavePng] Cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<Bitmap> LoadPng(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Write(LogPriority::Warning, "[LoadPng] Cannot read " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Whatever layout the file had, this gives four bytes a pixel in R, G, B, A order, which the
    // copy below counts on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    Bitmap bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because SDL may pad its own (pitch above width times 4), while
    // the bitmap's are packed: at width 3, row 2 starts at byte 24.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bitmap.Data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

} // namespace engine
