#pragma once

#include <array>
#include <string>

#include "app/gl/render/GlProgram.h"
#include "engine/core/Math.h"

namespace Zavrin::Gl {

/// What every scene program reads from the frame and the camera.
struct SceneUniforms {
  Engine::Mat4 view{1.0f};
  Engine::Mat4 projection{1.0f};
  Engine::Vec3 toLight{0.0f, 1.0f, 0.0f};
  Engine::Vec3 lightColor{0.0f};
  Engine::Vec3 ambient{0.0f};
  int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
  Engine::Vec3 fogColor{0.0f};
  Engine::Vec3 fogParams{0.0f};  // density, start, end
};

/// How a batch's texture meets its colour.
enum class SceneSurface {
  Shaded,    // no texture, and the fog worked out per vertex (things of a few dozen units)
  Plain,     // no texture, the fog per pixel
  Textured,  // the texture times the colour
  Decal,     // a premultiplied texture laid over the colour
};

/// The scene shader built once for each case it is drawn in (each surface, each fog mode),
/// so no pixel pays for a case it is not in. Needs a current GL context for its whole life.
class ScenePrograms {
 public:
  /// All of them; false with the reason when one does not build.
  bool Build(std::string* error);
  /// New values for every program; each takes them when it is next used.
  void SetUniforms(const SceneUniforms& uniforms);
  /// Makes the program of the case current, with the latest values.
  void Use(SceneSurface surface);

 private:
  struct Program {
    GlProgram program;
    int view = -1, projection = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1, fogColor = -1,
        fogParams = -1;
    unsigned generation = 0;  // of the values it has
  };
  static constexpr int FogModes = 4;
  static constexpr int Surfaces = 4;
  std::array<Program, Surfaces * FogModes> m_Programs;
  SceneUniforms m_Uniforms;
  unsigned m_Generation = 1;
  int m_Current = -1;
};

}  // namespace Zavrin::Gl
