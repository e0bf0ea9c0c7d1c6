#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "Sound": a sound effect of the world.
/// Cells: 0 unread, 1 Id, 2 unread, 3 AssetName, 4 Priority, 5 Loop, 6 Volume, 7 SpatialBlend, 8 MaxDistance.
class DRSound final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Name of the sound file; the caller's play operation picks the file kind.
  const std::string& AssetName() const { return m_AssetName; }
  /// Playback priority.
  int Priority() const { return m_Priority; }
  /// Whether the sound repeats.
  bool Loop() const { return m_Loop; }
  /// Volume within its sound group.
  float Volume() const { return m_Volume; }
  /// 0 flat, 1 fully positional.
  float SpatialBlend() const { return m_SpatialBlend; }
  /// Kept with the row; no playback setting takes it.
  float MaxDistance() const { return m_MaxDistance; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  std::string m_AssetName;
  int m_Priority = 0;
  bool m_Loop = false;
  float m_Volume = 0.0f;
  float m_SpatialBlend = 0.0f;
  float m_MaxDistance = 0.0f;
};

}  // namespace Zavrin
