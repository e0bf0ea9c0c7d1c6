#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "Scene": a scene of the game; the procedures name the next scene by its id.
/// Cells: 0 unread, 1 Id, 2 unread, 3 AssetName, 4 BackgroundMusicId.
class DRScene final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Name of the scene asset.
  const std::string& AssetName() const { return m_AssetName; }
  /// Music row played once the scene has loaded; 0 or less plays none.
  int BackgroundMusicId() const { return m_BackgroundMusicId; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  int m_BackgroundMusicId = 0;
};

}  // namespace Zavrin
