// What the window's back buffer still holds after a present, asked of GLX at
// run time (libGL and Xlib are SDL's to load: nothing here links them). Where
// the driver has GLX_EXT_buffer_age it tells the age itself. Mesa's software
// rasteriser on X has no age to tell, but presents by copying its back
// buffer out anyway; there the window presents by GLX_MESA_copy_sub_buffer,
// which promises to leave the back buffer as it was (always age 1). Anywhere
// else (EGL, a browser, another system) the age is unknown: 0. Owned by
// SdlWindow.
#pragma once

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class GlxBackBuffer {
public:
    // For the GLX context current on this thread; null when there is none or
    // it keeps nothing known. `softwareRasteriser`: the context draws on the CPU.
    [[nodiscard]] static std::unique_ptr<GlxBackBuffer> ForCurrentContext(bool softwareRasteriser);
    virtual ~GlxBackBuffer() = default;

    // Presents ago the back buffer's pixels were last shown (1: the last
    // present's); 0 when they are undefined.
    [[nodiscard]] virtual int Age() const = 0;
    // Presents the frame itself, leaving the back buffer as it is; false when
    // the window should swap as usual.
    virtual bool Present(glm::ivec2 drawableSize) = 0;
};

// Whether a GL_RENDERER string names a software rasteriser (Mesa's llvmpipe
// or softpipe): it draws only once a frame is handed over, pays for every
// clear and copies every present.
[[nodiscard]] bool IsSoftwareRasteriser(const char* rendererName);

} // namespace engine
