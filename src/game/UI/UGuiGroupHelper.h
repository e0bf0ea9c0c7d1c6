#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "framework/ui/UIGroup.h"

namespace Engine {
class Canvas;
}

namespace Zavrin {

/// Sits on the object of one UI group and keeps the group's canvas in its band of the drawing
/// order: a group sorts at 10000 × its depth and takes touches through its own raycaster. The
/// framework's group already sorts its canvas this way when it is added or moved; the helper
/// keeps a group object that the game builds or re-parents itself in the same state.
class UGuiGroupHelper : public Engine::Behaviour {
 public:
  /// Sorting steps per group depth.
  static constexpr int DepthFactor = 10000;
  static_assert(DepthFactor == Framework::UIGroup::SortingOrderPerDepth,
                "forms sort inside the band the framework gives their group");

  std::string_view TypeName() const override { return "UGuiGroupHelper"; }

  int GetDepth() const { return m_Depth; }
  /// Sorts the group's canvas by its own order, at DepthFactor × depth.
  void SetDepth(int depth);
  Engine::Canvas* GetCanvas() const { return m_CachedCanvas; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ApplyDepth();

  int m_Depth = 0;
  Engine::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace Zavrin
