#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"

namespace Engine {
class Camera;
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// The minimap: keeps its camera above a target so that the map shows the area around it.
/// The camera it moves is the first Camera on its object or below it (inactive ones
/// included); the game finds that camera's object by its tag ("MiniMapCamera"). Every
/// LateUpdate, after the frame's moves, the camera's object is put `height` above the
/// target, looking straight down with the top of the map toward world +Z, or toward the
/// target's heading when the map turns with it. Without a live target nothing moves.
class MiniMap : public Engine::Behaviour {
 public:
  static constexpr float DefaultHeight = 50.0f;

  std::string_view TypeName() const override { return "MiniMap"; }

  /// The object followed (nullptr: none). The target may be destroyed at any time; the map
  /// then forgets it and stays where it was.
  void SetTarget(Engine::Object* target) { m_Target = Engine::ObjectRef(target); }
  /// nullptr when none is set, or once the target's destruction has been requested.
  Engine::Object* GetTarget() const { return m_Target.Get(); }

  /// World units between the target and the camera.
  float GetHeight() const { return m_Height; }
  void SetHeight(float height) { m_Height = height; }
  /// Whether the map turns so that the target always heads up the screen.
  bool GetRotateWithTarget() const { return m_RotateWithTarget; }
  void SetRotateWithTarget(bool rotate) { m_RotateWithTarget = rotate; }

  /// The camera moved: the first on this object or below it; nullptr when there is none.
  Engine::Camera* GetCamera() const;

  void LateUpdate() override;

  /// { "type": "MiniMap", "height": 50, "rotateWithTarget": false }; the target is set by code.
  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

 private:
  Engine::ObjectRef m_Target;
  float m_Height = DefaultHeight;
  bool m_RotateWithTarget = false;
};

}  // namespace Zavrin
