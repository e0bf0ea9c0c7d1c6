/*
 * Compiles one program for each pairing of surface kind and fog mode, and switches between them
 * with few GL calls. Build must succeed first; SetUniforms then stores the values without touching
 * GL, and Use binds the program for a surface and uploads the values if that program has not had
 * them yet.
 */
#include "app/gl/render/ScenePrograms.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/gl/GlApi.h"
#include "app/gl/render/SceneShader.h"

namespace Zavrin::Gl {

bool ScenePrograms::Build(std::string* error) {
  // In SceneSurface's order.
  constexpr const char* SurfaceDefines[Surfaces] = {"#define VERTEX_FOG\n", "", "#define TEXTURED\n",
                                                    "#define TEXTURED\n#define DECAL\n"};
  for (int surface = 0; surface < Surfaces; ++surface) {
    for (int fog = 0; fog < FogModes; ++fog) {
      const std::string defines =
          std::string(SurfaceDefines[surface]) + "#define FOG_MODE " + std::to_string(fog) + "\n";
      const std::string vertex = defines + SceneShader::FogSource + SceneShader::VertexSource;
      const std::string fragment = defines + SceneShader::FogSource + SceneShader::FragmentSource;
      // Use computes the same index, so the two formulas must change together.
      Program& p = m_Programs[static_cast<std::size_t>(surface * FogModes + fog)];
      if (!p.program.Build(vertex.c_str(), fragment.c_str(), error)) return false;
      p.view = p.program.Uniform("uView");
      p.projection = p.program.Uniform("uProjection");
      p.texture = p.program.Uniform("uTexture");
      p.toLight = p.program.Uniform("uToLight");
      p.lightColor = p.program.Uniform("uLightColor");
      p.ambient = p.program.Uniform("uAmbient");
      p.fogColor = p.program.Uniform("uFogColor");
      p.fogParams = p.program.Uniform("uFogParams");
    }
  }
  return true;
}

void ScenePrograms::SetUniforms(const SceneUniforms& uniforms) {
  m_Uniforms = uniforms;
  ++m_Generation;
  // Forgetting the current program makes the next Use get past its early return, even for the same
  // surface, and upload the new values.
  m_Current = -1;
}

void ScenePrograms::Use(SceneSurface surface) {
  // A fog mode out of range falls back to mode 0, which keeps the index inside the array.
  const int fog = m_Uniforms.fogMode >= 0 && m_Uniforms.fogMode < FogModes ? m_Uniforms.fogMode : 0;
  const int index = static_cast<int>(surface) * FogModes + fog;
  // Code that binds another program in between must be followed by SetUniforms or a change of
  // case, or this return leaves that program bound.
  if (index == m_Current) return;
  m_Current = index;
  Program& p = m_Programs[static_cast<std::size_t>(index)];
  glUseProgram(p.program.Id());
  // Uniform values live in the program object, so going from one case to another and back uploads
  // once for each, not three times.
  if (p.generation == m_Generation) return;
  p.generation = m_Generation;
  // A uniform the case does not use is not active: its location is -1, which GL ignores.
  glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(m_Uniforms.view));
  glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(m_Uniforms.projection));
  glUniform3fv(p.toLight, 1, glm::value_ptr(m_Uniforms.toLight));
  glUniform3fv(p.lightColor, 1, glm::value_ptr(m_Uniforms.lightColor));
  glUniform3fv(p.ambient, 1, glm::value_ptr(m_Uniforms.ambient));
  glUniform3fv(p.fogColor, 1, glm::value_ptr(m_Uniforms.fogColor));
  glUniform3fv(p.fogParams, 1, glm::value_ptr(m_Uniforms.fogParams));
  // The sampler reads texture unit 0, so the surface's texture must be bound there.
  glUniform1i(p.texture, 0);
}

}  // namespace Zavrin::Gl
