// SDL_ttf fonts, one TTF_Font per style set to the pixel size in use, opened
// from the file mapped into memory once: only the parts of it that are read
// take memory. A font per size held a FreeType face and a glyph cache for each
// of the dozen sizes the screens use (4 MB in a match); the metrics, and the
// glyphs in the renderer's atlas, are kept per size instead.
#include "engine/platform/TtfFontLibrary.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

const char* FileStem(FontStyle style)
{
    return style == FontStyle::Bold ? "DejaVuSans-Bold" : "DejaVuSans";
}

// A font file's bytes: mapped read-only, or read into memory where mapping fails.
class FontBytes {
public:
    static std::shared_ptr<const FontBytes> Open(const std::filesystem::path& path)
    {
        auto bytes = std::make_shared<FontBytes>();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                bytes->_mapped = at;
                bytes->_size = static_cast<size_t>(st.st_size);
            }
        }
        if (fd >= 0)
            ::close(fd);
        if (!bytes->_mapped) {
            bytes->_read = Resources::ReadBytes(path).value_or(std::vector<uint8_t>{});
            bytes->_size = bytes->_read.size();
        }
        return bytes->_size > 0 ? bytes : nullptr;
    }

    FontBytes() = default;
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes()
    {
        if (_mapped)
            munmap(_mapped, _size);
    }

    [[nodiscard]] const void* Data() const noexcept { return _mapped ? _mapped : _read.data(); }
    [[nodiscard]] size_t Size() const noexcept { return _size; }

private:
    void* _mapped = nullptr;
    std::vector<uint8_t> _read;
    size_t _size = 0;
};

class TtfFontLibrary final : public FontLibrary {
public:
    TtfFontLibrary(std::shared_ptr<const FontBytes> regular, std::shared_ptr<const FontBytes> bold)
    {
        _bytes[0] = std::move(regular);
        _bytes[1] = std::move(bold);
    }

    ~TtfFontLibrary() override
    {
        for (Face& face : _faces)
            if (face.font)
                TTF_CloseFont(face.font);
        TTF_Quit();
    }

    GlyphMetrics Glyph(char32_t cp, int pixelSize, FontStyle style) override
    {
        auto key = std::make_tuple(cp, pixelSize, style);
        if (auto it = _metrics.find(key); it != _metrics.end())
            return it->second;
        GlyphMetrics m;
        if (TTF_Font* font = FontFor(pixelSize, style)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphIsProvided32(font, cp) && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
                m = {static_cast<float>(advance), true};
            } else if (cp != U'\uFFFD') {
                m = Glyph(U'\uFFFD', pixelSize, style);
                m.present = false;
            }
        }
        _metrics.emplace(key, m);
        return m;
    }

    float Ascent(int pixelSize, FontStyle style) override { return LineOf(pixelSize, style).ascent; }

    float LineHeight(int pixelSize, FontStyle style) override { return LineOf(pixelSize, style).height; }

    std::optional<GlyphImage> Rasterize(char32_t cp, int pixelSize, FontStyle style) override
    {
        TTF_Font* font = FontFor(pixelSize, style);
        if (!font)
            return std::nullopt;
        if (!TTF_GlyphIsProvided32(font, cp))
            cp = U'\uFFFD';
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
            return std::nullopt;
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        if (!rendered)
            return std::nullopt;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface)
            return std::nullopt;

        // The surface holds the glyph with the pen at x = max(0, -minx) and
        // the baseline at the font's ascent; crop it to its inked pixels.
        const int penX = std::max(0, -minx);
        const int baseline = TTF_FontAscent(font);
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        SDL_LockSurface(surface);
        auto alpha = [&](int x, int y) {
            return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
        };
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        GlyphImage image;
        if (x1 >= 0) {
            image.width = x1 - x0 + 1;
            image.height = y1 - y0 + 1;
            image.left = x0 - penX;
            image.top = baseline - y0;
            image.coverage.resize(static_cast<size_t>(image.width) * image.height);
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    image.coverage[y * image.width + x] = alpha(x0 + x, y0 + y);
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return image;
    }

    bool HasRealFont() const override { return true; }

private:
    struct Face {
        TTF_Font* font = nullptr;
        bool tried = false; // opening failed once: not again
        int size = 0;
    };
    struct Line {
        float ascent = 0;
        float height = 0;
    };

    // The style's font at `pixelSize` (a size change drops SDL_ttf's glyph
    // cache, so text laid out size by size costs no more than before).
    TTF_Font* FontFor(int pixelSize, FontStyle style)
    {
        pixelSize = std::clamp(pixelSize, 1, 512);
        Face& face = _faces[style == FontStyle::Bold ? 1 : 0];
        if (!face.tried) {
            face.tried = true;
            const FontBytes& bytes = *_bytes[style == FontStyle::Bold ? 1 : 0];
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.Data(), static_cast<int>(bytes.Size()));
            face.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
            if (!face.font) {
                Log::Write(LogPriority::Warning, std::string("[FontLibrary] Cannot open font: ") + TTF_GetError());
                return nullptr;
            }
            TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
            face.size = pixelSize;
        }
        if (face.font && face.size != pixelSize) {
            if (TTF_SetFontSize(face.font, pixelSize) != 0) {
                Log::Write(LogPriority::Warning, std::string("[FontLibrary] Cannot size font: ") + TTF_GetError());
                face.size = 0; // unknown now: set again next time
                return nullptr;
            }
            face.size = pixelSize;
        }
        return face.font;
    }

    // Asked for every text laid out, every frame: kept per size, so they do
    // not resize the font.
    Line LineOf(int pixelSize, FontStyle style)
    {
        const auto key = std::make_pair(style, std::clamp(pixelSize, 1, 512));
        if (auto it = _lines.find(key); it != _lines.end())
            return it->second;
        Line line{0.93f * pixelSize, 1.17f * pixelSize};
        if (TTF_Font* font = FontFor(pixelSize, style))
            line = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
        _lines.emplace(key, line);
        return line;
    }

    std::shared_ptr<const FontBytes> _bytes[2]; // the fonts read from them until closed
    Face _faces[2];                             // regular, bold
    std::map<std::pair<FontStyle, int>, Line> _lines;
    std::map<std::tuple<char32_t, int, FontStyle>, GlyphMetrics> _metrics;
};

} // namespace

std::optional<std::filesystem::path> FindFontFile(FontStyle style)
{
    const std::string stem = FileStem(style);
    if (auto found = Resources::Find("Fonts/" + stem, ".ttf"))
        return found;
    std::error_code ec;
#ifdef VANTARO_FONT_DIR
    // The copy the build made of the system's font.
    std::filesystem::path built = std::filesystem::path(VANTARO_FONT_DIR) / (stem + ".ttf");
    if (std::filesystem::is_regular_file(built, ec))
        return built;
#endif
    std::filesystem::path system = std::filesystem::path(kSystemFontDir) / (stem + ".ttf");
    if (std::filesystem::is_regular_file(system, ec))
        return system;
    return std::nullopt;
}

std::unique_ptr<FontLibrary> CreateFontLibrary()
{
    auto regularPath = FindFontFile(FontStyle::Regular);
    auto boldPath = FindFontFile(FontStyle::Bold);
    if (!regularPath) {
        Log::Write(LogPriority::Warning, "[FontLibrary] No font file found (Fonts/DejaVuSans.ttf); text is not drawn");
        return std::make_unique<ApproxFontLibrary>();
    }
    auto regular = FontBytes::Open(*regularPath);
    auto bold = boldPath ? FontBytes::Open(*boldPath) : regular;
    if (!regular || !bold || TTF_Init() != 0) {
        Log::Write(LogPriority::Warning, "[FontLibrary] Cannot read the font or start SDL_ttf; text is not drawn");
        return std::make_unique<ApproxFontLibrary>();
    }
    return std::make_unique<TtfFontLibrary>(std::move(regular), std::move(bold));
}

} // namespace engine
