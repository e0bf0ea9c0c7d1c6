#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "UIForm": a UI form; the ids are the numbers of UIFormId.
/// Cells: 0 unread, 1 Id, 2 unread, 3 AssetName, 4 UIGroupName, 5 AllowMultiInstance, 6 PauseCoveredUIForm.
class DRUIForm final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Name of the form's layout.
  const std::string& AssetName() const { return m_AssetName; }
  /// UI group the form opens in.
  const std::string& UIGroupName() const { return m_UIGroupName; }
  /// When false, opening it while one is loading or open is ignored.
  bool AllowMultiInstance() const { return m_AllowMultiInstance; }
  /// Whether opening it pauses the forms it covers.
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  std::string m_UIGroupName;
  bool m_AllowMultiInstance = false;
  bool m_PauseCoveredUIForm = false;
};

}  // namespace Zavrin
