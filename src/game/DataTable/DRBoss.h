#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"
#include "game/Entity/CampType.h"

namespace Zavrin {

/// Table "Boss": a boss; the table is loaded but no boss is spawned yet.
/// Cells: 0 unread, 1 Id, 2 Name, 3 TypeId, 4 Camp, 5 MoveSpeed, 6 AttackPower, 7 Defense, 8 MaxHp, 9 RangeX,
/// 10 RangeY, 11 RangeZ, 12 AttackCd, 13 ActiveRange, 14 AttackDistance, 15 PatrolMinDeviation, 16
/// ViewableRange, 17 SkillType, 18 StagePropertyType, 19 Tooltip, 20 HeadName, 21 ToolTipSoundId.
class DRBoss final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Display name.
  const std::string& Name() const { return m_Name; }
  /// Entity row of the boss's body.
  int TypeId() const { return m_TypeId; }
  /// The boss's camp.
  CampType Camp() const { return m_Camp; }
  /// Moving speed.
  float MoveSpeed() const { return m_MoveSpeed; }
  /// Attack value.
  int AttackPower() const { return m_AttackPower; }
  /// Defense value.
  int Defense() const { return m_Defense; }
  /// Maximum hit points.
  int MaxHp() const { return m_MaxHp; }
  /// Spawn spread along x.
  int RangeX() const { return m_RangeX; }
  /// Start height.
  float RangeY() const { return m_RangeY; }
  /// Spawn spread along z.
  int RangeZ() const { return m_RangeZ; }
  /// Attack wait bound (seconds).
  float AttackCd() const { return m_AttackCd; }
  /// Patrol square half side.
  float ActiveRange() const { return m_ActiveRange; }
  /// Attack distance.
  float AttackDistance() const { return m_AttackDistance; }
  /// Patrol target distance.
  float PatrolMinDeviation() const { return m_PatrolMinDeviation; }
  /// Noticing distance.
  float ViewableRange() const { return m_ViewableRange; }
  /// The boss's skill type as a plain number.
  int SkillType() const { return m_SkillType; }
  /// Kept with the row.
  int StagePropertyType() const { return m_StagePropertyType; }
  /// Tip text of the boss.
  const std::string& Tooltip() const { return m_Tooltip; }
  /// Head picture name.
  const std::string& HeadName() const { return m_HeadName; }
  /// Sound row of the tip's sound.
  int ToolTipSoundId() const { return m_ToolTipSoundId; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  std::string m_Name;
  int m_TypeId = 0;
  CampType m_Camp = CampType::Unknown;
  float m_MoveSpeed = 0.0f;
  int m_AttackPower = 0;
  int m_Defense = 0;
  int m_MaxHp = 0;
  int m_RangeX = 0;
  float m_RangeY = 0.0f;
  int m_RangeZ = 0;
  float m_AttackCd = 0.0f;
  float m_ActiveRange = 0.0f;
  float m_AttackDistance = 0.0f;
  float m_PatrolMinDeviation = 0.0f;
  float m_ViewableRange = 0.0f;
  int m_SkillType = 0;
  int m_StagePropertyType = 0;
  std::string m_Tooltip;
  std::string m_HeadName;
  int m_ToolTipSoundId = 0;
};

}  // namespace Zavrin
