#pragma once

// The one place that knows which OpenGL the drawing runs on: OpenGL 3.3 core through libepoxy
// in a window, OpenGL ES 3.0 (WebGL2) in the browser. The drawing code keeps to the calls both
// have, and its shaders are written once, without a version line: ShaderPrefix gives it.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Zavrin::Gl {

/// The lines every shader starts with in the current context: GLSL 3.30 core on desktop
/// OpenGL, GLSL ES 3.00 with default precisions on OpenGL ES (and so WebGL2).
const char* ShaderPrefix();

}  // namespace Zavrin::Gl
