/*
 * Compiles a vertex and a fragment shader, links them into a program and owns the result. Each
 * failing step releases the GL objects made so far and, if the caller gave a string, leaves the
 * driver's log in it.
 */
#include "app/gl/render/GlProgram.h"

#include "app/gl/GlApi.h"

namespace Zavrin::Gl {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

GLuint Compile(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  // GL joins the strings in order, so the prefix precedes the source; null lengths mean both end
  // at their terminating zero.
  const char* parts[] = {ShaderPrefix(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error != nullptr) {
      *error =
          std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + ShaderLog(shader);
    }
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (m_Program != 0) glDeleteProgram(m_Program);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only flagged for deletion here and go when the program does, so no later
  // cleanup is needed on either path.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error != nullptr) {
      GLint length = 0;
      glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
      if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
      *error = "shader program: " + log;
    }
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only after a successful link, so a failed Build leaves the
  // previous one usable.
  if (m_Program != 0) glDeleteProgram(m_Program);
  m_Program = program;
  return true;
}

// Gives -1 for a name that is not an active uniform. Locations belong to one linked program, so
// look them up again after another Build.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }

}  // namespace Zavrin::Gl
