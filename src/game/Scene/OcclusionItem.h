#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {
class FieldReader;
class MeshRenderer;
class Object;
}  // namespace Engine

namespace Zavrin {

/// Switches the mesh renderer of its object off while the object is farther from the creature
/// than MaxViewerbleDistance on the ground plane, and on again when it comes near. The
/// creature's height plays no part, so flying high over a block never hides it. The creature's
/// place is the one it last published (BornPointUtility::PlayerPosition; the origin before).
/// Usually added by an OcclusionHelper above it. One distance test per frame, nothing allocated.
///
/// Template: { "type": "OcclusionItem", "maxViewerbleDistance": 80 }
class OcclusionItem : public Engine::Behaviour {
 public:
  static constexpr float DefaultMaxViewerbleDistance = 80.0f;

  std::string_view TypeName() const override { return "OcclusionItem"; }

  float GetMaxViewerbleDistance() const { return m_MaxViewerbleDistance; }
  void SetMaxViewerbleDistance(float value) { m_MaxViewerbleDistance = value; }

  /// The point last measured to: the creature's place at this object's own height.
  const Engine::Vec3& GetTargetPos() const { return m_TargetPos; }

  void Start() override;
  void Update() override;

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);
  /// The one template field of both occlusion components, "maxViewerbleDistance" (0 or more,
  /// default 80); false (said in the log) when the fields are refused.
  static bool ReadDistanceField(const Engine::FieldReader& fields, float& distance);

 private:
  float m_MaxViewerbleDistance = DefaultMaxViewerbleDistance;
  // Lives on the same object, so it lives as long as this item; nothing in the game takes a
  // renderer off its object.
  Engine::MeshRenderer* m_MeshRenderer = nullptr;
  Engine::Vec3 m_TargetPos{0.0f};
};

}  // namespace Zavrin
