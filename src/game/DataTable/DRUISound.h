#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "UISound": a sound of the user interface.
/// Cells: 0 unread, 1 Id, 2 unread, 3 AssetName, 4 Priority, 5 Volume.
class DRUISound final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Name of the UI sound file.
  const std::string& AssetName() const { return m_AssetName; }
  /// Playback priority.
  int Priority() const { return m_Priority; }
  /// Volume within the UI sound group.
  float Volume() const { return m_Volume; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  int m_Priority = 0;
  float m_Volume = 0.0f;
};

}  // namespace Zavrin
