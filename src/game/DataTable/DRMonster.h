#pragma once

#include <string>
#include <string_view>

#include "game/DataTable/CreatureDataRow.h"

namespace Zavrin {

/// Table "Monster": an ordinary monster. Cells 0 to 16 as CreatureDataRow, then 17 HeadName.
class DRMonster final : public CreatureDataRow {
 public:
  /// Name of the head picture.
  const std::string& HeadName() const { return m_HeadName; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  std::string m_HeadName;
};

}  // namespace Zavrin
