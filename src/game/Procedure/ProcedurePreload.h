#pragma once

#include <map>
#include <string>

#include "framework/event/EventSubscriptions.h"
#include "framework/event/GameEventArgs.h"
#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// Loads the configuration, the thirteen data tables and the forms' dictionary and waits until
/// every one has loaded; a failed load is reported once and the game stays here, except for
/// the dictionary, without which the forms show their keys.
class ProcedurePreload : public Framework::ProcedureBase {
 public:
  void OnInit() override;
  void OnEnter() override;
  void OnUpdate(float dt, float realDt) override;
  void OnLeave(bool isShutdown) override;

  /// "Config.DefaultConfig", "DataTable.Entity", "Dictionary.Forms" ... -> loaded.
  const std::map<std::string, bool, std::less<>>& LoadedFlags() const { return m_LoadedFlag; }

 private:
  void PreloadResources();
  void LoadConfig(const std::string& configName);
  void LoadDataTable(const std::string& dataTableName);
  void LoadDictionary(const std::string& dictionaryName);

  void OnLoadConfigSuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadConfigFailure(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadDataTableSuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadDataTableFailure(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadDictionarySuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadDictionaryFailure(const void* sender, const Framework::GameEventArgs& e);

  std::map<std::string, bool, std::less<>> m_LoadedFlag;
  Framework::EventSubscriptions m_Events;  // the six load outcomes, held while current
};

}  // namespace Zavrin
