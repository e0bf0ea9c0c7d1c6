#pragma once

#include <memory>
#include <string_view>

#include "engine/core/ObjectRef.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Entity/NormalEntityLogic.h"
#include "game/Entity/WifeData.h"

namespace Engine {
class Collider;
class PhysicsWorld;
class SphereCollider;
class Transform;
}  // namespace Engine

namespace Framework {
class GameEventArgs;
}

namespace Zavrin {

/// A wife: a candidate wandering between spawn points until the creature, allowed another
/// wife by its level, touches her and presses the wife button; then family, living at one of
/// the home points. A family wife may lay an egg when the creature comes home.
class Wife final : public NormalEntityLogic {
 public:
  std::string_view TypeName() const override { return "Wife"; }

  /// Shortest and longest wait between two wandering legs, whole seconds.
  static constexpr int MinMoveCd = 3;
  static constexpr int MaxMoveCd = 11;
  /// A leg lasts this many times the wait.
  static constexpr float MoveDurationPerCd = 20.0f;
  /// Names of her child nodes.
  static constexpr std::string_view EggNodeName = "Egg";
  static constexpr std::string_view SignNodeName = "Sign";
  /// Birth roll: a draw from 0 to 99; a new baby on exactly this number ...
  static constexpr int NewBabyRoll = 8;
  /// ... and an expected child hatches on this number or below.
  static constexpr int HatchRollMax = 10;
  static constexpr float TooltipSeconds = 5.0f;
  /// Dictionary keys of the tips for a new baby on the way and for a hatched one.
  static constexpr std::string_view NewBabyTooltip = "Tip.NewBaby";
  static constexpr std::string_view HatchTooltip = "Tip.Hatched";

  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  /// Joins the family: goes home, switches the wife button off and counts her in the stored
  /// number of wives. A wife already of the family, or no longer shown, is not counted again.
  void BecomeFamily();
  /// Moves to a random home point; stays where she is when the scene has none.
  void GoHome();
  /// Touching a building or a collection item.
  bool IsGrounded() const;
  void SendShowWifeBtnEvent(bool isActive);
  void ActiveSign(bool isShow);
  /// The birth roll, run when the creature passes the door into the home room.
  void OnPlayerGoHomeEvent(const void* sender, const Framework::GameEventArgs& e);

  const std::shared_ptr<WifeData>& Data() const { return _data; }
  bool IsAllowMove() const { return _isAllowMove; }
  float MoveTimer() const { return moveTimer; }
  float MoveCd() const { return moveCd; }
  Engine::Transform* Sign() const { return _sign; }
  Engine::Transform* Egg() const { return _egg; }

 private:
  /// One roll of the dice for a baby; shows the egg and the congratulation on success.
  void RollForBaby();
  void ShowEgg();
  void StartMoveLeg();
  static float DrawMoveCd();

  std::shared_ptr<WifeData> _data;
  float moveTimer = 0.0f;
  float moveCd = 0.0f;
  bool _isAllowMove = true;
  Engine::Transform* _sign = nullptr;
  Engine::Transform* _egg = nullptr;
  Engine::SphereCollider* _sphereCollider = nullptr;
  Engine::PhysicsWorld* _physics = nullptr;
  mutable Engine::QueryHint _groundHint;  // what her ground test met last frame, asked first  // the world's,
                                          // kept: looked up by type it cost a hash a frame
  bool m_Subscribed = false;
  // The creature that chose her, so that she can take herself out of its hands when she leaves
  // the map while it still holds her.
  Engine::ObjectRef m_ChosenBy;
};

}  // namespace Zavrin
