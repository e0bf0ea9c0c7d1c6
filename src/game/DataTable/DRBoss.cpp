/*
 * Parses a boss row: the shared creature cells first, then its own five, with Finish giving the
 * result.
 */
#include "game/DataTable/DRBoss.h"

namespace Zavrin {

bool DRBoss::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  ReadCreatureCells(cells)
      .Read(m_SkillType)
      .Read(m_StagePropertyType)
      .Read(m_Tooltip)
      .Read(m_HeadName)
      .Read(m_ToolTipSoundId);
  return Finish(cells);
}

}  // namespace Zavrin
