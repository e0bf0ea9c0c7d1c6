#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"
#include "game/DataTable/BossSkillType.h"

namespace Zavrin {

/// Table "BossSkill": a boss skill; the table is loaded but no skill takes effect yet.
/// Cells: 0 unread, 1 Id, 2 unread, 3 EntityId, 4 SoundId, 5 BossSkillType, 6 SkillTime, 7 Description.
class DRBossSkill final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Entity row of the skill's visual.
  int EntityId() const { return m_EntityId; }
  /// Sound row of the skill's sound.
  int SoundId() const { return m_SoundId; }
  /// The skill's kind.
  Zavrin::BossSkillType BossSkillType() const { return m_BossSkillType; }
  /// The skill's duration (seconds).
  float SkillTime() const { return m_SkillTime; }
  /// Description.
  const std::string& Description() const { return m_Description; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  int m_EntityId = 0;
  int m_SoundId = 0;
  Zavrin::BossSkillType m_BossSkillType = Zavrin::BossSkillType::None;
  float m_SkillTime = 0.0f;
  std::string m_Description;
};

}  // namespace Zavrin
