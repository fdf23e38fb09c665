// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0 with
// every entry point linked in, so only epoxy's three queries are needed.
// On the include path of the browser build only.
#pragma once

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstring>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0)
            return true;
    }
    return false;
}

// Desktop GL's double-precision forms, which GLES has only as floats.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
inline void glDepthRange(double nearValue, double farValue)
{
    glDepthRangef(static_cast<float>(nearValue), static_cast<float>(farValue));
}
