#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewRay.h"

namespace Engine {

class Object;
class World;

/// A view of the world: it looks along its object's +Z with +Y up. Screen points are in
/// pixels from the bottom-left corner of the screen (or of its target texture), with z the
/// distance in front of the camera along its forward; viewport points are the same in 0..1
/// of the camera's viewport rectangle.
class Camera : public Component {
 public:
  static constexpr std::string_view MainCameraTag = "MainCamera";

  std::string_view TypeName() const override { return "Camera"; }

  /// The first enabled camera on an active object tagged "MainCamera", in hierarchy order;
  /// nullptr when there is none.
  static Camera* GetMain(const World& world);

  /// Vertical field of view, degrees (perspective only).
  float GetFieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
  float GetNearClipPlane() const { return m_Near; }  // world units
  void SetNearClipPlane(float distance) { m_Near = distance; }
  float GetFarClipPlane() const { return m_Far; }
  void SetFarClipPlane(float distance) { m_Far = distance; }
  bool IsOrthographic() const { return m_Orthographic; }
  void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
  /// Half the view's height in world units (orthographic only).
  float GetOrthographicSize() const { return m_OrthographicSize; }
  void SetOrthographicSize(float halfHeight) { m_OrthographicSize = halfHeight; }

  /// One bit per layer (bit n = layer n) of the objects this camera draws.
  std::uint32_t GetCullingMask() const { return m_CullingMask; }
  void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
  bool DrawsLayer(int layer) const;
  /// Active in the hierarchy and on a layer of the culling mask.
  bool Draws(const Object& object) const;

  /// nullptr: the camera draws to the screen.
  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_TargetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }
  const Vec4& GetBackgroundColor() const { return m_BackgroundColor; }
  void SetBackgroundColor(const Vec4& color) { m_BackgroundColor = color; }
  /// Cameras with a lower depth draw first.
  float GetDepth() const { return m_Depth; }
  void SetDepth(float depth) { m_Depth = depth; }
  /// Normalized rectangle of the target the camera fills: (x, y, width, height), 0..1.
  const Vec4& GetViewportRect() const { return m_Viewport; }
  void SetViewportRect(const Vec4& rect) { m_Viewport = rect; }

  /// Pixels of what the camera draws into: its target texture, or a screen of `screenSize`.
  Vec2 GetTargetSize(const Vec2& screenSize) const;
  /// Pixels of the area the camera draws: its viewport rectangle of the target size.
  Vec2 GetPixelSize(const Vec2& screenSize) const;
  float GetAspect(const Vec2& screenSize) const;

  Vec3 WorldToViewportPoint(const Vec3& world, const Vec2& screenSize) const;
  Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
  /// With the screen size of the world's RenderSystem.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// `viewport.z` is the distance in front of the camera.
  Vec3 ViewportToWorldPoint(const Vec3& viewport, const Vec2& screenSize) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const;
  ViewRay ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const;

  /// For a renderer with OpenGL conventions: the view looks down -Z, clip depth -1..1.
  Mat4 GetViewMatrix() const;
  Mat4 GetProjectionMatrix(float aspect) const;

 private:
  Vec3 ScreenToViewport(const Vec3& screen, const Vec2& screenSize) const;
  /// Half the view's width and height at `depth` in front of the camera, world units.
  Vec2 GetHalfExtent(float aspect, float depth) const;

  float m_FieldOfView = 60.0f;
  float m_Near = 0.3f;
  float m_Far = 1000.0f;
  bool m_Orthographic = false;
  float m_OrthographicSize = 5.0f;
  std::uint32_t m_CullingMask = Layers::Everything;
  std::shared_ptr<RenderTexture> m_TargetTexture;
  Vec4 m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  float m_Depth = 0.0f;
  Vec4 m_Viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
