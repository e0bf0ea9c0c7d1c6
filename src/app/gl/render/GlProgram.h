#pragma once

#include <string>

namespace Zavrin::Gl {

/// A linked GLSL program; deleted with the object. Needs a current GL context.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles (each source after ShaderPrefix) and links; false with the compiler's or linker's log in
  /// `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  unsigned Id() const { return m_Program; }
  /// -1 when the program has no such active uniform.
  int Uniform(const char* name) const;

 private:
  unsigned m_Program = 0;
};

}  // namespace Zavrin::Gl
