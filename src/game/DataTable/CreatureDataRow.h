#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/DataRowReader.h"
#include "game/Base/CampType.h"

namespace Zavrin {

/// The cells monsters and bosses share, in the same places of both tables:
/// 0 unread, 1 Id, 2 Name, 3 TypeId, 4 Camp, 5 MoveSpeed, 6 AttackPower, 7 Defense, 8 MaxHp, 9 RangeX,
/// 10 RangeY, 11 RangeZ, 12 AttackCd, 13 ActiveRange, 14 AttackDistance, 15 PatrolMinDeviation,
/// 16 ViewableRange. Each row type reads these first and its own cells after them.
class CreatureDataRow : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Display name.
  const std::string& Name() const { return m_Name; }
  /// Entity row of the creature's body.
  int TypeId() const { return m_TypeId; }
  CampType Camp() const { return m_Camp; }
  /// Speed of patrol and chase moves: a move to a point lasts its distance divided by this.
  float MoveSpeed() const { return m_MoveSpeed; }
  /// Attack value.
  int AttackPower() const { return m_AttackPower; }
  /// Defense value.
  int Defense() const { return m_Defense; }
  /// Maximum and starting hit points.
  int MaxHp() const { return m_MaxHp; }
  /// Start x is drawn from -RangeX up to RangeX (excluded).
  int RangeX() const { return m_RangeX; }
  /// Start height.
  float RangeY() const { return m_RangeY; }
  /// Start z is drawn like x.
  int RangeZ() const { return m_RangeZ; }
  /// First wait between strikes, and the upper end of the later ones (seconds).
  float AttackCd() const { return m_AttackCd; }
  /// Half side of the square it patrols around its start.
  float ActiveRange() const { return m_ActiveRange; }
  /// Distance to the player under which it stops and strikes.
  float AttackDistance() const { return m_AttackDistance; }
  /// Distance to the patrol target under which a new one is drawn.
  float PatrolMinDeviation() const { return m_PatrolMinDeviation; }
  /// Distance to the player under which it notices the player.
  float ViewableRange() const { return m_ViewableRange; }

 protected:
  /// Reads cells 0 to 16; the row type goes on with the same reader.
  Framework::DataRowReader& ReadCreatureCells(Framework::DataRowReader& cells);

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
};

}  // namespace Zavrin
