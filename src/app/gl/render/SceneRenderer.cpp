#include "app/gl/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/gl/GlApi.h"

#include "app/gl/render/BlobShadows.h"
#include "app/gl/render/Frustum.h"
#include "app/gl/render/ParticleSprites.h"
#include "app/gl/render/PrimitiveMeshes.h"
#include "app/gl/render/WindowPanes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace Zavrin::Gl {

namespace {

/// The pixel rectangle of a normalised viewport rectangle on a target, at least one pixel.
struct PixelRect {
  int x, y, width, height;
};

PixelRect ToPixels(const Engine::Vec4& rect, int targetWidth, int targetHeight) {
  const auto w = static_cast<float>(targetWidth);
  const auto h = static_cast<float>(targetHeight);
  const int x0 = std::clamp(static_cast<int>(std::lround(rect.x * w)), 0, targetWidth);
  const int y0 = std::clamp(static_cast<int>(std::lround(rect.y * h)), 0, targetHeight);
  const int x1 = std::clamp(static_cast<int>(std::lround((rect.x + rect.z) * w)), 0, targetWidth);
  const int y1 = std::clamp(static_cast<int>(std::lround((rect.y + rect.w) * h)), 0, targetHeight);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// RenderSystem::CreateRenderTexture names its textures "RenderTexture<n>".
bool IsRenderTextureName(std::string_view name) {
  constexpr std::string_view Prefix = "RenderTexture";
  if (!name.starts_with(Prefix) || name.size() == Prefix.size()) return false;
  return std::all_of(name.begin() + Prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int FogModeIndex(const Engine::RenderSettings& settings) {
  if (!settings.fog) return 0;
  switch (settings.fogMode) {
    case Engine::FogMode::Linear: return 1;
    case Engine::FogMode::Exponential: return 2;
    case Engine::FogMode::ExponentialSquared: return 3;
  }
  return 0;
}

}  // namespace

SceneRenderer::SceneRenderer(std::filesystem::path assetRoot) : m_Textures(std::move(assetRoot)) {}

SceneRenderer::~SceneRenderer() {
  if (m_SoftShadow != 0) glDeleteTextures(1, &m_SoftShadow);
  if (m_WindowPanes != 0) glDeleteTextures(1, &m_WindowPanes);
}

bool SceneRenderer::Initialize(std::string* error) {
  if (!m_Programs.Build(error)) return false;
  m_Meshes = std::make_unique<MeshCache>();
  std::vector<unsigned char> blob(static_cast<std::size_t>(BlobShadows::TextureSize) *
                                  BlobShadows::TextureSize * 4);
  BlobShadows::Pixels(blob.data());
  glGenTextures(1, &m_SoftShadow);
  glBindTexture(GL_TEXTURE_2D, m_SoftShadow);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, BlobShadows::TextureSize, BlobShadows::TextureSize, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, blob.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  std::vector<unsigned char> panes(static_cast<std::size_t>(WindowPanes::TextureSize) *
                                   WindowPanes::TextureSize * 4);
  WindowPanes::Pixels(panes.data());
  // Far walls shrink their panes to a few pixels: the mipmaps blend them instead of letting
  // them flicker.
  m_WindowPanes = UploadRepeatingTexture(WindowPanes::TextureSize, WindowPanes::TextureSize, panes.data());
  return true;
}

unsigned SceneRenderer::LookupTexture(std::string_view name) {
  if (name.empty()) return 0;
  if (name == BlobShadows::TextureName) return m_SoftShadow;
  if (name == WindowPanes::TextureName) return m_WindowPanes;
  if (const unsigned target = m_Targets.ColorTexture(name); target != 0) return target;
  // A render texture no camera has drawn yet is no file to look for.
  if (IsRenderTextureName(name)) return 0;
  return m_Textures.Get(name);
}

void SceneRenderer::SetSceneUniforms(Engine::World& world) {
  const Engine::RenderSettings& settings = world.GetSystem<Engine::RenderSystem>().GetRenderSettings();
  // The brightest directional light lights the scene; point and spot lights are not drawn.
  const Engine::Light* sun = nullptr;
  for (const Engine::Light* light : world.FindComponents<Engine::Light>()) {
    if (!light->IsActiveAndEnabled() || light->GetType() != Engine::LightType::Directional) continue;
    if (sun == nullptr || light->GetIntensity() > sun->GetIntensity()) sun = light;
  }
  m_Frame.toLight = Engine::Vec3(0.0f, 1.0f, 0.0f);
  m_Frame.lightColor = Engine::Vec3(0.0f);
  if (sun != nullptr) {
    m_Frame.toLight = -(sun->GetTransform().GetRotation() * Engine::Vec3Forward);
    m_Frame.lightColor = Engine::Vec3(sun->GetColor()) * sun->GetIntensity();
  }
  m_Frame.ambient = Engine::Vec3(settings.ambientLight);
  m_Frame.fogMode = FogModeIndex(settings);
  m_Frame.fogColor = Engine::Vec3(settings.fogColor);
  m_Frame.fogParams = Engine::Vec3(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance);
}

void SceneRenderer::Render(Engine::World& world, int screenWidth, int screenHeight) {
  m_DrawCalls = 0;
  m_Instances = 0;
  m_Culled = 0;
  m_Triangles = 0;
  SetSceneUniforms(world);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise about their outward normals in world axes; the view's
  // mirror (the world is left-handed, GL right-handed) turns that clockwise on screen.
  glFrontFace(GL_CW);
  // Opaque batches come first; whatever drew last (the UI) may have left blending on.
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // The screen is cleared just before the first camera that draws on it clears its view:
  // a software rasteriser folds two clears in a row into one, but a clear left behind when a
  // texture camera switches the target is carried out pixel by pixel.
  bool screenCleared = false;
  for (Engine::Camera* camera : world.GetSystem<Engine::RenderSystem>().CollectCameras()) {
    if (!screenCleared && camera->GetTargetTexture() == nullptr) {
      ClearScreen(screenWidth, screenHeight);
      screenCleared = true;
    }
    DrawCamera(world, *camera, screenWidth, screenHeight);
  }
  if (!screenCleared) ClearScreen(screenWidth, screenHeight);
  m_Targets.Collect();

  // Leave the state the UI pass expects: the screen, whole, no depth, no culling.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

void SceneRenderer::ClearScreen(int screenWidth, int screenHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screenWidth, screenHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::DrawCamera(Engine::World& world, Engine::Camera& camera, int screenWidth,
                               int screenHeight) {
  Engine::RenderSystem& render = world.GetSystem<Engine::RenderSystem>();
  const std::shared_ptr<Engine::RenderTexture>& target = camera.GetTargetTexture();
  int targetWidth = screenWidth;
  int targetHeight = screenHeight;
  if (target != nullptr) {
    // The picture it drew a frame ago is still there.
    if (!m_Targets.Redraws(*target, world.GetTime().frameCount)) return;
    if (!m_Targets.Bind(target)) return;
    targetWidth = target->GetWidth();
    targetHeight = target->GetHeight();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const PixelRect rect = ToPixels(camera.GetViewportRect(), targetWidth, targetHeight);
  if (rect.width <= 0 || rect.height <= 0) return;
  glViewport(rect.x, rect.y, rect.width, rect.height);
  glScissor(rect.x, rect.y, rect.width, rect.height);
  glEnable(GL_SCISSOR_TEST);
  const Engine::Vec4& background = camera.GetBackgroundColor();
  glClearColor(background.r, background.g, background.b, background.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
  const Engine::Mat4 view = camera.GetViewMatrix();
  const Engine::Mat4 projection = camera.GetProjectionMatrix(aspect);
  m_Frame.view = view;
  m_Frame.projection = projection;
  m_Programs.SetUniforms(m_Frame);
  const Frustum frustum(projection * view);
  // Front to back, and small round shapes with fewer triangles: the batches judge by the view.
  m_Batches.SetView(view, projection, static_cast<float>(rect.height));

  const Engine::Vec3 eye = camera.GetTransform().GetPosition();
  for (Engine::Renderer* renderer : render.CollectRenderers(camera)) {
    const auto& materials = renderer->GetSharedMaterials();
    const Engine::Material* material = materials.empty() ? nullptr : materials.front().get();
    const Engine::Mat4& model = renderer->GetTransform().GetLocalToWorldMatrix();
    const Engine::Vec3 centre(model[3]);
    // Software rendering pays for every vertex; what lies outside the view is not sent.
    if (!frustum.MaySee(centre,
                        Frustum::WorldRadius(model, PrimitiveMeshes::BoundingRadius(renderer->GetMesh())))) {
      ++m_Culled;
      continue;
    }
    m_Batches.Add(renderer->GetMesh(), material, model, glm::length(centre - eye));
  }
  for (const Engine::ParticleSystem* particles : world.FindComponents<Engine::ParticleSystem>()) {
    if (particles->IsActiveAndEnabled() && camera.Draws(particles->GetObject())) {
      ParticleSprites::Add(*particles, eye, m_Batches);
    }
  }
  BlobShadows::Add(world, camera, eye, m_Batches);
  m_Instances += m_Batches.InstanceCount();
  const std::string_view ownTarget =
      target != nullptr ? std::string_view(target->GetName()) : std::string_view();
  bool blending = false;
  for (const DrawBatch& batch : m_Batches.Finish()) {
    if (batch.key.transparent != blending) {
      blending = batch.key.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    // A camera can not show its own picture while it draws it.
    const unsigned texture = batch.key.texture == ownTarget ? 0u : LookupTexture(batch.key.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_Programs.Use(texture == 0 ? (batch.key.wide ? SceneSurface::Plain : SceneSurface::Shaded)
                   : batch.key.texture == WindowPanes::TextureName ? SceneSurface::Decal
                                                                   : SceneSurface::Textured);
    m_Triangles += m_Meshes->DrawInstanced(batch.key.mesh, batch.instances.data(), batch.instances.size());
    ++m_DrawCalls;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace Zavrin::Gl
