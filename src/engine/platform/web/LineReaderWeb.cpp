// Lines from the page: window.vantaro.command() hands each one to
// vantaro_command_line, on the main thread between frames.
#include "engine/platform/LineReader.h"

#include <emscripten.h>

#include <cstring>

namespace engine::platform {
namespace {

struct Reader {
    size_t maxLength = 0;
    std::function<void(std::string)> onLine;
};

Reader& Current()
{
    static Reader reader;
    return reader;
}

EM_JS(void, vantaro_lines_ready, (), {
    if (Module.onCommandLinesReady)
        Module.onCommandLinesReady();
});

} // namespace

void ReadLines(size_t maxLength, std::function<bool(std::string&)>, std::function<void(std::string)> onLine,
               std::function<void()>)
{
    // Stored before the page is told, since its handler may send lines at once; a later call
    // replaces this reader.
    Current() = Reader{maxLength, std::move(onLine)};
    vantaro_lines_ready();
}

} // namespace engine::platform

extern "C" EMSCRIPTEN_KEEPALIVE void vantaro_command_line(const char* text)
{
    auto& reader = engine::platform::Current();
    // onLine is empty until ReadLines has run, so lines sent earlier are dropped.
    if (!reader.onLine || !text)
        return;
    // One byte past the limit is kept, so an overlong line still shows as one: with maxLength 10,
    // 25 bytes arrive as 11.
    std::string line(text, strnlen(text, reader.maxLength + 1));
    reader.onLine(std::move(line));
}
