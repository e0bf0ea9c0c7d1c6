#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace Zavrin {

/// The minimap marker of a monster (a child "MonsterMap" on the layer "Map"). A monster
/// farther from the minimap camera than the maximum distance would fall off the minimap, so
/// its marker is pulled in to the rim of that range, on the monster's side.
class MonsterMap final : public Engine::Behaviour {
 public:
  static constexpr std::string_view MiniMapCameraTag = "MiniMapCamera";
  /// A marker without a camera looks for one again after this many frames.
  static constexpr int CameraSearchFrames = 30;

  std::string_view TypeName() const override { return "MonsterMap"; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Puts the marker back under its owner, at the owner's position.
  void Reset();
  void SetMaxDistance(float value) { _maxDis = value; }
  float MaxDistance() const { return _maxDis; }
  /// The marker's owner (its parent when the marker was created).
  Engine::Transform* Owner() const { return _parent.GetTransform(); }

 private:
  /// The camera tagged "MiniMapCamera" (null when the scene has none).
  void FindCamera();

  Engine::ObjectRef _parent;
  /// How the marker sits on its owner, restored whenever it is put back.
  Engine::Quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Engine::Vec3 m_LocalScale{1.0f};
  bool m_HadOwner = false;
  /// Frames until a marker without a camera looks for one again (the camera entity may be
  /// shown after the monsters).
  int m_FramesToCameraSearch = 0;
  float _maxDis = 60.0f;
  Engine::ObjectRef _target;
  Engine::Vec3 _targetPosition{0.0f};
};

}  // namespace Zavrin
