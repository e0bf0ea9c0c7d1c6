/*
 * Keeps the creature's hit points, stamina and experience in step with its level row. The
 * constructor and OnLevelUp both go through LoadLevelRow, which picks the row and refills from it;
 * the ratios are then computed against that row's maxima.
 */
#include "game/Entity/PlayerData.h"

#include <cstdint>
#include <limits>

#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Event/PlayerUpChangeEventArgs.h"

namespace Zavrin {

// The movement and combat stats come from the DRPlayer row and stay the same across levels; only
// the level row is exchanged later.
PlayerData::PlayerData(int entityId, const DRPlayer& row, int level, const Engine::Vec3& position)
    : TargetableObjectData(entityId, row.TypeId(), row.Camp()), m_Level(level) {
  LoadLevelRow();
  m_Exp = 0;
  MoveSpeed = row.MoveSpeed();
  FlySpeed = row.FlySpeed();
  AttackPower = row.AttackPower();
  Defense = row.Defense();
  MinFlyHeight = row.MinFlyHeight();
  MaxFlyHeight = row.MaxFlyHeight();
  OnGroundDis = row.OnGroundDis();
  RotateSpeed = row.RotateSpeed();
  FlyMoveSpeed = row.FlyMoveSpeed();
  Position = position;
}

float PlayerData::SpRatio() const {
  // Also keeps a missing level row, whose maximum reads 0, from causing a division by zero.
  if (m_Sp <= 0 || MaxSp() <= 0) return 0.0f;
  return static_cast<float>(m_Sp) / static_cast<float>(MaxSp());
}

float PlayerData::ExpRatio() const {
  if (m_Exp <= 0 || MaxExp() <= 0) return 0.0f;
  return static_cast<float>(m_Exp) / static_cast<float>(MaxExp());
}

void PlayerData::OnLevelUp() {
  // Uses the old row's maximum, so it must come before LoadLevelRow: 130 of 100 carries 30 over.
  // Nothing checks for a full bar; 40 of 100 stores -60, which Exp() reads as 0.
  m_Exp = Exp() - MaxExp();
  ++m_Level;
  LoadLevelRow();
  GameEntry::Event().Fire(this, GameEntry::Event().Acquire<PlayerUpChangeEventArgs>());
}

void PlayerData::LoadLevelRow() {
  // Wide enough for any level a caller hands in: a level near the top of int has no row either.
  const std::int64_t row = std::int64_t{10000} + m_Level;
  m_PlayerInfo = row <= std::numeric_limits<int>::max()
                     ? DataTableUtility::GetData<DRPlayerInfo>(static_cast<int>(row))
                     : nullptr;
  if (m_PlayerInfo == nullptr) {
    Framework::Log::Error("The player level {0} has no row {1} in the PlayerInfo table.", m_Level, row);
    SetHP(0);
    m_Sp = 0;
    return;
  }
  SetHP(m_PlayerInfo->Hp());
  m_Sp = m_PlayerInfo->Sp();
}

}  // namespace Zavrin
