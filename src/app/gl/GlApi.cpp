#include "app/gl/GlApi.h"

#include <cstring>

namespace Zavrin::Gl {

namespace {

constexpr const char* DesktopPrefix = "#version 330 core\n";
// Fragment shaders of GLSL ES have no default float precision; high precision keeps fog and
// lighting the same as on the desktop (every WebGL2 device has it in fragment shaders).
constexpr const char* EsPrefix = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

}  // namespace

const char* ShaderPrefix() {
  // OpenGL ES (and WebGL2, which reports itself as OpenGL ES 3.0) names itself first.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0 ? EsPrefix : DesktopPrefix;
}

}  // namespace Zavrin::Gl
