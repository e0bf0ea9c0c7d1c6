#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace Engine {
class FieldReader;
class MeshRenderer;
class Object;
}  // namespace Engine

namespace Zavrin {

/// Sits on a root of the city and gives every mesh renderer below it (inactive ones included)
/// an OcclusionItem with this helper's view distance, so that far blocks stop drawing. The
/// set-up takes one renderer per frame, so a large city does not stall a single frame; the
/// renderers not reached yet draw as usual meanwhile. A renderer that already has an item keeps
/// it and only gets the distance.
///
/// Template: { "type": "OcclusionHelper", "maxViewerbleDistance": 80 }
class OcclusionHelper : public Engine::Behaviour {
 public:
  static constexpr float DefaultMaxViewerbleDistance = 80.0f;

  std::string_view TypeName() const override { return "OcclusionHelper"; }

  float GetMaxViewerbleDistance() const { return m_MaxViewerbleDistance; }
  void SetMaxViewerbleDistance(float value) { m_MaxViewerbleDistance = value; }
  /// The renderers found by the set-up, in hierarchy order (empty before it starts).
  std::size_t GetRendererCount() const { return m_MeshRenderers.size(); }

  void Start() override;
  /// Collects the renderers, then equips one per frame with an item of `maxViewerbleDistance`.
  Engine::Routine Init(float maxViewerbleDistance);

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

 private:
  std::vector<Engine::ComponentRef<Engine::MeshRenderer>> m_MeshRenderers;
  float m_MaxViewerbleDistance = DefaultMaxViewerbleDistance;
};

}  // namespace Zavrin
