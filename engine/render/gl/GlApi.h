#pragma once

// The GL entry points: through epoxy on the desktop, which finds them in whichever GL the context is; the
// browser's WebGL 2 is OpenGL ES 3.0 with its functions linked in.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

// Desktop OpenGL (core profile) rather than OpenGL ES, in the current context.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace Engine
