#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "Entity": the asset of each kind of entity; an entity is shown with its row's id as type id.
/// Cells: 0 unread, 1 Id, 2 unread, 3 AssetName.
class DREntity final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Name of the entity's template (Assets/GameMain/Entities/<name>.template).
  const std::string& AssetName() const { return m_AssetName; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

}  // namespace Zavrin
