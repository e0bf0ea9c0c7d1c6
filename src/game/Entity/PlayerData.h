#pragma once

#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DRPlayerInfo.h"
#include "game/Entity/TargetableObjectData.h"

namespace Zavrin {

/// The creature's level, stamina and experience, with the stats of its current level row
/// (DRPlayerInfo 10000 + level, shared with the table). Sp and Exp are stored unclamped:
/// eating can lift Sp over MaxSp, and the clock can lift Exp over MaxExp until the next
/// experience request levels up.
class PlayerData final : public TargetableObjectData {
 public:
  /// Full hp and sp of the level's row, 0 exp. A level without a row keeps the stats at 0
  /// (the launch checks that rows 10001 to 10099 exist).
  PlayerData(int entityId, const DRPlayer& row, int level, const Engine::Vec3& position);

  const DRPlayerInfo* PlayerInfo() const { return m_PlayerInfo; }
  int Level() const { return m_Level; }

  int MaxHP() const override { return m_PlayerInfo != nullptr ? m_PlayerInfo->Hp() : 0; }
  /// The maximum always comes from the level row; setting it has no effect.
  void SetMaxHP(int /*maxHp*/) override {}

  int Sp() const { return m_Sp > 0 ? m_Sp : 0; }
  void SetSp(int sp) { m_Sp = sp; }
  int MaxSp() const { return m_PlayerInfo != nullptr ? m_PlayerInfo->Sp() : 0; }
  /// Sp / MaxSp; 0 when Sp is not positive; can exceed 1.
  float SpRatio() const;

  int Exp() const { return m_Exp > 0 ? m_Exp : 0; }
  void SetExp(int exp) { m_Exp = exp; }
  /// Experience needed to leave the current level.
  int MaxExp() const { return m_PlayerInfo != nullptr ? m_PlayerInfo->Exp() : 0; }
  float ExpRatio() const;

  /// Next level: the surplus experience carries over, hp and sp are refilled from the new
  /// row, and PlayerUpChangeEventArgs is queued with this record as sender.
  void OnLevelUp();

  float FlySpeed = 0.0f;
  float FlyMoveSpeed = 0.0f;
  float MinFlyHeight = 0.0f;
  float MaxFlyHeight = 0.0f;
  float OnGroundDis = 0.0f;
  float RotateSpeed = 0.0f;

  static constexpr int LittleExp = 2;
  static constexpr int MiddleExp = 20;
  static constexpr int BigExp = 50;
  static constexpr int VideoAddExp = 200;

 private:
  void LoadLevelRow();

  const DRPlayerInfo* m_PlayerInfo = nullptr;
  int m_Level = 1;
  int m_Sp = 0;
  int m_Exp = 0;
};

}  // namespace Zavrin
