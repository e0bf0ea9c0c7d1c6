#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Camera;
class ParticleSystem;
class RenderBackend;
class Renderer;
class World;

/// The world-level render state: fog and ambient settings, lightmaps, the screen size,
/// render textures, the backend that draws (none headless), and the particle clocks.
class RenderSystem : public System {
 public:
  /// A landscape phone screen, until the front end reports its window.
  static constexpr Vec2 DefaultScreenSize{1920.0f, 1080.0f};

  explicit RenderSystem(World& world) : m_World(world) {}

  RenderSettings& GetRenderSettings() { return m_RenderSettings; }
  LightmapSettings& GetLightmapSettings() { return m_LightmapSettings; }
  void SetLightmapSettings(LightmapSettings settings) { m_LightmapSettings = std::move(settings); }

  /// Pixels of the screen (the window's drawable area).
  Vec2 GetScreenSize() const { return m_ScreenSize; }
  void SetScreenSize(const Vec2& size) { m_ScreenSize = size; }
  /// Pixels at each edge of the screen that a notch or a rounded corner may hide; none by
  /// default. Negative insets count as none.
  void SetSafeInsets(float left, float bottom, float right, float top);
  /// The screen without its insets, in pixels from the lower-left corner (never negative in size).
  Rect GetSafeArea() const;

  /// Not owned; nullptr (the default) draws nothing.
  void SetBackend(RenderBackend* backend) { m_Backend = backend; }
  RenderBackend* GetBackend() const { return m_Backend; }
  /// Draws the world through the backend, if there is one.
  void Render();

  /// The enabled cameras on active objects in the order a backend draws them: cameras with a
  /// target texture first (their pictures feed the others), then by depth, hierarchy order
  /// among equals.
  std::vector<Camera*> CollectCameras() const;
  /// The enabled renderers on active objects whose layer `camera` draws, in hierarchy order.
  std::vector<Renderer*> CollectRenderers(const Camera& camera) const;

  /// A new render texture named "RenderTexture<n>", n counting up per world. Sizes below one
  /// pixel are raised to one (with a warning), so a camera never divides by an empty target.
  std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height);

  /// Advances the clocks of the active particle systems by `dt` game seconds.
  void Update(float dt) override;

  // Particle systems join and leave by themselves.
  void Add(ParticleSystem& particles) { m_Particles.Add(particles); }
  void Remove(const ParticleSystem& particles) { m_Particles.Remove(particles); }

 private:
  World& m_World;
  RenderSettings m_RenderSettings;
  LightmapSettings m_LightmapSettings;
  Vec2 m_ScreenSize = DefaultScreenSize;
  Vec4 m_SafeInsets{0.0f};  // left, bottom, right, top
  RenderBackend* m_Backend = nullptr;
  std::uint32_t m_RenderTextureCount = 0;
  ComponentList<ParticleSystem> m_Particles;
};

}  // namespace Engine
