/*
 * Reads the built-in assets through the resource manager and passes on what they hold: versions to
 * the base component, the dictionary to the localization manager, while the device table stays
 * here. The table is read on first request, the other two when their Init method is called. Failed
 * reads and parses are logged, not returned to the caller.
 */
#include "game/Base/BuiltinDataComponent.h"

#include "engine/core/JsonNesting.h"
#include "framework/base/BaseComponent.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceManager.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {

namespace {

// The text of a built-in asset; empty when it is missing or can not be read. A file that is
// there but can not be read is warned about with the reason, so a failing disk is not taken
// for a build that ships no such file.
std::string ReadBuiltin(const std::string& path) {
  if (path.empty()) return {};
  std::string error;
  std::optional<std::string> text = GameEntry::Resource().ReadText(path, &error);
  if (!text && GameEntry::Resource().HasAsset(path)) Framework::Log::Warning("{0}", error);
  return std::move(text).value_or(std::string());
}

}  // namespace

const DeviceModelConfig& BuiltinDataComponent::GetDeviceModelConfig() {
  if (m_DeviceModelConfigRead) return m_DeviceModelConfig;
  // Set before the read, so a missing or broken table is tried and warned about once, not at each
  // call.
  m_DeviceModelConfigRead = true;
  if (m_DeviceModelConfigAsset.empty()) return m_DeviceModelConfig;
  std::string error;
  const std::optional<std::string> text = GameEntry::Resource().ReadText(m_DeviceModelConfigAsset, &error);
  if (!text) {
    Framework::Log::Warning("Device model config '{0}' can not be read: {1}", m_DeviceModelConfigAsset,
                            error);
  } else if (!m_DeviceModelConfig.Parse(*text, &error)) {
    Framework::Log::Warning("Parse device model config '{0}' failure: {1}", m_DeviceModelConfigAsset, error);
  }
  return m_DeviceModelConfig;
}

void BuiltinDataComponent::SetDeviceModelConfig(DeviceModelConfig config) {
  m_DeviceModelConfig = std::move(config);
  // Marks the table as read; otherwise the next GetDeviceModelConfig would parse the asset over
  // it.
  m_DeviceModelConfigRead = true;
}

void BuiltinDataComponent::InitBuildInfo() {
  const std::string text = ReadBuiltin(m_BuildInfoTextAsset);
  if (text.empty()) {
    Framework::Log::Info("Build info can not be found or empty.");
    return;
  }
  // Parse refuses such text too, but only with nullopt; checking first lets the warning give the
  // reason.
  if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(text)) {
    Framework::Log::Warning("Parse build info failure: '{0}' holds {1}.", m_BuildInfoTextAsset, *tooDeep);
    return;
  }
  // Assigned even on failure, so a failed parse also clears the result of an earlier call.
  m_BuildInfo = Zavrin::BuildInfo::Parse(text);
  if (!m_BuildInfo) {
    Framework::Log::Warning("Parse build info failure.");
    return;
  }
  // Absent properties keep their defaults: the text {} sets an empty game version and internal
  // version 0.
  GameEntry::Base().SetGameVersion(m_BuildInfo->GameVersion);
  GameEntry::Base().SetInternalVersion(m_BuildInfo->InternalVersion);
}

void BuiltinDataComponent::InitDefaultDictionary() {
  const std::string text = ReadBuiltin(m_DefaultDictionaryTextAsset);
  // A missing file and an empty one look the same here; an unreadable one was already warned about
  // in ReadBuiltin.
  if (text.empty()) {
    Framework::Log::Info("Default dictionary can not be found or empty.");
    return;
  }
  if (!GameEntry::Localization().ParseDictionary(text)) {
    Framework::Log::Warning("Parse default dictionary failure.");
  }
}

}  // namespace Zavrin
