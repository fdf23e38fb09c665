// The GLX back buffer's age, by GLX_EXT_buffer_age or by presenting with
// GLX_MESA_copy_sub_buffer.
#include "engine/platform/GlxBackBuffer.h"

#include "engine/core/Log.h"

#include <cstring>
#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
// Tells how many frames old the contents of a GLX back buffer are, so that a caller can know which
// pixels it still holds. ForCurrentContext() collects the GLX functions from a library already in
// the process, checks the screen's extensions and returns a GlxAge in one of two modes, or null
// when neither fits. In BufferAge mode Age() asks the driver; in CopyPresent mode Present() copies
// the back buffer to the window and the age is always 1. This macro, set for desktop Linux,
// selects that code, and other platforms get null.
#define VANTARO_HAS_GLX 1
#include <dlfcn.h>
#endif

namespace engine {

bool IsSoftwareRasteriser(const char* rendererName)
{
    // A null name counts as empty, so it gives false. The search covers the whole string because
    // Mesa's renderer names carry more text after the rasteriser's.
    const std::string_view name = rendererName ? rendererName : "";
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

#ifdef VANTARO_HAS_GLX
namespace {

// The few GLX types and values used, as Xlib and glx.h define them.
using XDisplay = void;
using GlxDrawable = unsigned long;
using GlxContext = void*;
constexpr int kBackBufferAge = 0x20F4; // GLX_BACK_BUFFER_AGE_EXT
constexpr int kScreen = 0x800C;        // GLX_SCREEN

// Pointers start out null, so a function that was not found can be told from one that was.
// copySubBuffer is filled in only on the way to CopyPresent mode.
struct Glx {
    XDisplay* (*getCurrentDisplay)() = nullptr;
    GlxDrawable (*getCurrentDrawable)() = nullptr;
    GlxContext (*getCurrentContext)() = nullptr;
    int (*queryContext)(XDisplay*, GlxContext, int, int*) = nullptr;
    const char* (*queryExtensionsString)(XDisplay*, int) = nullptr;
    void (*queryDrawable)(XDisplay*, GlxDrawable, int, unsigned int*) = nullptr;
    void* (*getProcAddress)(const unsigned char*) = nullptr;
    void (*copySubBuffer)(XDisplay*, GlxDrawable, int, int, int, int) = nullptr;
};

// Compares whole words between spaces, since a plain substring search would also accept a longer
// name containing this one. A null list has no extensions.
bool HasExtension(const char* list, std::string_view name)
{
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const size_t end = rest.find(' ');
        // For the last word `end` is npos and substr() takes all that remains, so the comparison
        // must come before the break below.
        if (rest.substr(0, end) == name)
            return true;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

template <typename Fn> void Load(void* library, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(dlsym(library, name));
}

class GlxAge final : public GlxBackBuffer {
public:
    enum class Mode { BufferAge, CopyPresent };
    GlxAge(const Glx& glx, XDisplay* display, GlxDrawable drawable, Mode mode)
        : _glx(glx)
        , _display(display)
        , _drawable(drawable)
        , _mode(mode)
    {
    }

    // An age of 0 means the contents are unknown and everything must be drawn; 1 means they are
    // the previous frame.
    int Age() const override
    {
        // Copying, unlike swapping, leaves the back buffer as it was.
        if (_mode == Mode::CopyPresent)
            return 1;
        // Only while this window's drawable is current: the age belongs to it.
        if (_glx.getCurrentDrawable() != _drawable)
            return 0;
        // Starting from 0 makes a query that writes nothing read as unknown.
        unsigned int age = 0;
        _glx.queryDrawable(_display, _drawable, kBackBufferAge, &age);
        // Ages above 64 are treated as unknown: 3 stays 3, 65 becomes 0.
        return age > 64 ? 0 : static_cast<int>(age);
    }

    bool Present(glm::ivec2 size) override
    {
        // False tells the caller that nothing was shown and the frame still has to be presented
        // another way.
        if (_mode != Mode::CopyPresent || _glx.getCurrentDrawable() != _drawable || size.x <= 0 || size.y <= 0)
            return false;
        _glx.copySubBuffer(_display, _drawable, 0, 0, size.x, size.y);
        return true;
    }

private:
    Glx _glx;
    XDisplay* _display;
    GlxDrawable _drawable;
    Mode _mode;
};

} // namespace

std::unique_ptr<GlxBackBuffer> GlxBackBuffer::ForCurrentContext(bool softwareRasteriser)
{
    // Only a libGL already loaded (by SDL, for a GLX context) is asked: an
    // EGL context has none, and nothing is loaded for the question.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        library = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    Glx glx;
    Load(library, "glXGetCurrentDisplay", glx.getCurrentDisplay);
    Load(library, "glXGetCurrentDrawable", glx.getCurrentDrawable);
    Load(library, "glXGetCurrentContext", glx.getCurrentContext);
    Load(library, "glXQueryContext", glx.queryContext);
    Load(library, "glXQueryExtensionsString", glx.queryExtensionsString);
    Load(library, "glXQueryDrawable", glx.queryDrawable);
    Load(library, "glXGetProcAddressARB", glx.getProcAddress);
    // Even with RTLD_NOLOAD a successful dlopen adds a reference, which is given back here.
    dlclose(library); // still loaded by SDL: the pointers stay good while the window lives
    if (!glx.getCurrentDisplay || !glx.getCurrentDrawable || !glx.getCurrentContext || !glx.queryContext
        || !glx.queryExtensionsString || !glx.queryDrawable || !glx.getProcAddress)
        return nullptr;
    XDisplay* display = glx.getCurrentDisplay();
    const GlxContext context = glx.getCurrentContext();
    const GlxDrawable drawable = glx.getCurrentDrawable();
    // Without a current context and drawable there is no window whose age could be asked.
    if (!display || !context || !drawable)
        return nullptr;
    // Extensions are listed per screen, so the context's own screen is looked up first.
    int screen = 0;
    glx.queryContext(display, context, kScreen, &screen);
    const char* extensions = glx.queryExtensionsString(display, screen);
    // Asked only where listed: an unknown attribute is an X error, fatal by default.
    if (HasExtension(extensions, "GLX_EXT_buffer_age")) {
        Log::Write(LogPriority::Info, "[GlxBackBuffer] The driver tells the back buffer's age");
        return std::make_unique<GlxAge>(glx, display, drawable, GlxAge::Mode::BufferAge);
    }
    // Reached only when the driver does not list buffer age. A hardware driver then gets null,
    // even if it offers the copy.
    if (softwareRasteriser && HasExtension(extensions, "GLX_MESA_copy_sub_buffer")) {
        glx.copySubBuffer = reinterpret_cast<decltype(glx.copySubBuffer)>(
            glx.getProcAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
        // A listed extension may still yield no address; the result is then null as well.
        if (glx.copySubBuffer) {
            Log::Write(LogPriority::Info, "[GlxBackBuffer] Frames are presented by copy: the back buffer keeps the last one");
            return std::make_unique<GlxAge>(glx, display, drawable, GlxAge::Mode::CopyPresent);
        }
    }
    return nullptr;
}
#else
// Callers must therefore accept null on any platform and treat the back buffer's age as unknown.
std::unique_ptr<GlxBackBuffer> GlxBackBuffer::ForCurrentContext(bool)
{
    return nullptr;
}
#endif

} // namespace engine
