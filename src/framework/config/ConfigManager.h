#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/base/Module.h"
#include "framework/resource/TextAssetLoader.h"

namespace Framework {

/// The configuration: each name holds its value in four forms at once, converted once when it
/// is added: the text as written, and that text read as a boolean ("True"/"False", any case),
/// as a decimal integer and as a real number; a conversion that fails gives false, 0 or 0.0.
/// So "1" is false / 1 / 1.0 and "True" is true / 0 / 0.0.
class ConfigManager : public Module {
 public:
  int Priority() const override { return ModulePriority::Passive; }
  std::string_view Name() const override { return "Config"; }

  /// Where LoadConfig reads its files and sends its outcomes; both must outlive the manager.
  void SetLoader(ResourceManager& resources, EventPool& events) { m_Loader.Bind(resources, events); }
  /// Reads the configuration file `configAssetName` and, on a later frame, adds its entries
  /// (ParseConfigText: all or nothing); then fires (queued) LoadConfigSuccessEventArgs, or
  /// LoadConfigFailureEventArgs with the parse's warning, "Config asset '<asset>' is invalid."
  /// for a file that is not a text, or "Load config failure, asset name '<asset>', status
  /// '<status>', error message '<reason>'." for one that could not be read.
  void LoadConfig(std::string_view configAssetName, void* userData = nullptr);

  /// False (nothing changes) when the name is empty or already present.
  bool AddConfig(std::string_view name, std::string_view value);
  bool HasConfig(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
  /// Whether AddConfig would take the name, for parsers that check a whole text first.
  bool CanAddConfig(std::string_view name) const { return !name.empty() && !HasConfig(name); }
  /// False when there was no such name.
  bool RemoveConfig(std::string_view name);
  void RemoveAllConfigs() { m_Values.clear(); }
  std::size_t Count() const { return m_Values.size(); }

  /// Without a default a missing name is an error ("Config name '...' is not exist.") and
  /// reads as false, 0, 0.0 or "".
  bool GetBool(std::string_view name) const;
  bool GetBool(std::string_view name, bool defaultValue) const;
  int GetInt(std::string_view name) const;
  int GetInt(std::string_view name, int defaultValue) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(std::string_view name, float defaultValue) const;
  std::string GetString(std::string_view name) const;
  std::string GetString(std::string_view name, std::string_view defaultValue) const;

 private:
  struct Value {
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
  };
  /// nullptr when absent; logs the error when `required`.
  const Value* Find(std::string_view name, bool required) const;

  std::map<std::string, Value, std::less<>> m_Values;
  TextAssetLoader m_Loader;  // last: pending loads are dropped before the values go
};

}  // namespace Framework
