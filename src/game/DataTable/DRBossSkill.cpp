/*
 * Parses a boss skill row, passing over cells 0 and 2.
 */
#include "game/DataTable/DRBossSkill.h"

#include "game/DataTable/EnumCell.h"

namespace Zavrin {

bool DRBossSkill::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_EntityId).Read(m_SoundId);
  // Continues at cell 5, after SoundId took cell 4.
  ReadEnumCell(cells, m_BossSkillType).Read(m_SkillTime).Read(m_Description);
  return Finish(cells);
}

}  // namespace Zavrin
