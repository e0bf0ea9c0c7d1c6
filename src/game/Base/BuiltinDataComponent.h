#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/Base/BuildInfo.h"
#include "game/Base/DeviceModelConfig.h"

namespace Zavrin {

/// Data that ships inside the application rather than being loaded as game data: the build
/// information, the default dictionary and the device table. The entry template names the
/// three asset paths; the launch procedure applies them.
class BuiltinDataComponent : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "BuiltinDataComponent"; }

  /// Asset paths, set by the entry template.
  std::string m_BuildInfoTextAsset;
  std::string m_DefaultDictionaryTextAsset;
  std::string m_DeviceModelConfigAsset;

  /// The device table, read from its asset on first use (a missing or broken table is a
  /// warning, and every phone then starts at the lowest quality).
  const DeviceModelConfig& GetDeviceModelConfig();
  /// Replaces the table (tests, a table handed in by the front end).
  void SetDeviceModelConfig(DeviceModelConfig config);
  /// nullopt until InitBuildInfo parsed one.
  const std::optional<Zavrin::BuildInfo>& GetBuildInfo() const { return m_BuildInfo; }

  /// Reads and applies the build information (game and internal version).
  void InitBuildInfo();
  /// Parses the default dictionary for the current language.
  void InitDefaultDictionary();

 private:
  DeviceModelConfig m_DeviceModelConfig;
  bool m_DeviceModelConfigRead = false;
  std::optional<Zavrin::BuildInfo> m_BuildInfo;
};

}  // namespace Zavrin
