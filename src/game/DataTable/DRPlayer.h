#pragma once

#include <string_view>

#include "framework/datatable/DataRowBase.h"
#include "game/Base/CampType.h"

namespace Zavrin {

/// Table "Player": the player creature's fixed stats (its hit points per level come from DRPlayerInfo).
/// Cells: 0 unread, 1 Id, 2 unread, 3 TypeId, 4 Camp, 5 MoveSpeed, 6 FlySpeed, 7 AttackPower, 8 Defense, 9
/// MaxHp, 10 MinFlyHeight, 11 MaxFlyHeight, 12 OnGroundDis, 13 RotateSpeed, 14 FlyMoveSpeed.
class DRPlayer final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Entity row of the creature's body.
  int TypeId() const { return m_TypeId; }
  /// The creature's camp.
  CampType Camp() const { return m_Camp; }
  /// Moving speed; also the joystick's forward axis speed.
  float MoveSpeed() const { return m_MoveSpeed; }
  /// Vertical speed while flying up or down.
  float FlySpeed() const { return m_FlySpeed; }
  /// Attack value.
  int AttackPower() const { return m_AttackPower; }
  /// Defense value.
  int Defense() const { return m_Defense; }
  /// Kept with the row; the level rows give the hit points.
  int MaxHp() const { return m_MaxHp; }
  /// Lowest flying height.
  float MinFlyHeight() const { return m_MinFlyHeight; }
  /// Highest flying height.
  float MaxFlyHeight() const { return m_MaxFlyHeight; }
  /// Distance counted as standing on ground.
  float OnGroundDis() const { return m_OnGroundDis; }
  /// Turning speed; the joystick's turning axis speed.
  float RotateSpeed() const { return m_RotateSpeed; }
  /// Moving speed while flying.
  float FlyMoveSpeed() const { return m_FlyMoveSpeed; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  int m_TypeId = 0;
  CampType m_Camp = CampType::Unknown;
  float m_MoveSpeed = 0.0f;
  float m_FlySpeed = 0.0f;
  int m_AttackPower = 0;
  int m_Defense = 0;
  int m_MaxHp = 0;
  float m_MinFlyHeight = 0.0f;
  float m_MaxFlyHeight = 0.0f;
  float m_OnGroundDis = 0.0f;
  float m_RotateSpeed = 0.0f;
  float m_FlyMoveSpeed = 0.0f;
};

}  // namespace Zavrin
