/*
 * Starts all loads together on entry and notes each one as pending in a map of flags, which the
 * load events then turn to true. Every update reads the map and goes on to the menu scene once no
 * flag is false. Handlers tell this procedure's loads from others by the user data and rebuild the
 * map key from the asset's file stem, so a load's name and its file name must agree. A failed
 * config or table keeps its flag false, which holds the procedure here.
 */
#include "game/Procedure/ProcedurePreload.h"

#include <filesystem>

#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/ConfigExtension.h"
#include "game/Base/DisplayLanguage.h"
#include "game/Base/GameEntry.h"
#include "game/Base/LocalizationExtension.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableRegistration.h"
#include "game/DataTable/GameDataCheck.h"
#include "game/Platform/PlatformComponent.h"
#include "game/Procedure/ProcedureChangeScene.h"

namespace Zavrin {

namespace {

// The events carry the file they came from; the name the load was started with is its stem
// ("Assets/GameMain/DataTables/Entity.txt" -> "Entity", "Monster_Hard.txt" -> "Monster_Hard").
std::string NameOf(const std::string& assetName) { return std::filesystem::path(assetName).stem().string(); }

}  // namespace

// Only collects the handlers; none is called before OnEnter subscribes them. Each handler casts
// its argument to the type paired with its id here, so id and handler must be changed together.
void ProcedurePreload::OnInit() {
  using namespace Framework;
  m_Events.Add(LoadConfigSuccessEventArgs::EventId, this, &ProcedurePreload::OnLoadConfigSuccess)
      .Add(LoadConfigFailureEventArgs::EventId, this, &ProcedurePreload::OnLoadConfigFailure)
      .Add(LoadDataTableSuccessEventArgs::EventId, this, &ProcedurePreload::OnLoadDataTableSuccess)
      .Add(LoadDataTableFailureEventArgs::EventId, this, &ProcedurePreload::OnLoadDataTableFailure)
      .Add(LoadDictionarySuccessEventArgs::EventId, this, &ProcedurePreload::OnLoadDictionarySuccess)
      .Add(LoadDictionaryFailureEventArgs::EventId, this, &ProcedurePreload::OnLoadDictionaryFailure);
}

void ProcedurePreload::OnEnter() {
  // Subscribed before the loads start, so that an outcome reported early is not missed.
  m_Events.SubscribeAll(GameEntry::Event());
  m_LoadedFlag.clear();
  PreloadResources();
}

void ProcedurePreload::OnUpdate(float /*dt*/, float /*realDt*/) {
  // One pending entry is enough to wait. An empty map would pass, so OnEnter must have filled it
  // before the first update.
  for (const auto& [name, loaded] : m_LoadedFlag) {
    if (!loaded) return;
  }
  // From here on every config and table flag is true; the scene id below is read from the loaded
  // config.
  GameDataCheck::Run();
  GameEntry::Platform().Initialize();
  SetData("NextSceneId", GameEntry::Config().GetInt("Scene.Menu"));
  ChangeState<ProcedureChangeScene>();
}

// Pairs with the subscription in OnEnter, so a later entry does not register the handlers twice.
void ProcedurePreload::OnLeave(bool /*isShutdown*/) { m_Events.UnsubscribeAll(GameEntry::Event()); }

void ProcedurePreload::PreloadResources() {
  // Beside the built-in dictionary the launch parsed, the forms' texts; no font is loaded.
  LoadConfig("DefaultConfig");
  LoadDictionary(std::string(DisplayLanguage::FormsDictionary));
  for (std::string_view name : GameDataTableNames) LoadDataTable(std::string(name));
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
  // The flag goes in before the load starts: set afterwards, it could overwrite a success already
  // reported and the wait would never end.
  m_LoadedFlag["Config." + configName] = false;
  ConfigExtension::LoadConfig(GameEntry::Config(), configName, this);
}

void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
  // The prefix keeps a dictionary and a table of the same name apart in the map.
  m_LoadedFlag["Dictionary." + dictionaryName] = false;
  LocalizationExtension::LoadDictionary(GameEntry::Localization(), dictionaryName, this);
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
  m_LoadedFlag["DataTable." + dataTableName] = false;
  // Passing this as user data is what lets the handlers recognise the load as their own.
  DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, this);
}

void ProcedurePreload::OnLoadConfigSuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadConfigSuccessEventArgs&>(e);
  // Loads started elsewhere raise the same event; without this check their names would be added to
  // the map.
  if (ne.UserData != this) return;
  // A path ending in "DefaultConfig.txt" gives "Config.DefaultConfig", the key set at the start. A
  // differing stem would add a new entry and leave the pending one false.
  m_LoadedFlag["Config." + NameOf(ne.AssetName)] = true;
}

void ProcedurePreload::OnLoadConfigFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadConfigFailureEventArgs&>(e);
  if (ne.UserData != this) return;
  Framework::Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.",
                        NameOf(ne.AssetName), ne.AssetName, ne.ErrorMessage);
}

void ProcedurePreload::OnLoadDataTableSuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadDataTableSuccessEventArgs&>(e);
  if (ne.UserData != this) return;
  m_LoadedFlag["DataTable." + NameOf(ne.AssetName)] = true;
}

// Leaves the flag false, so OnUpdate keeps returning early after the one log line.
void ProcedurePreload::OnLoadDataTableFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadDataTableFailureEventArgs&>(e);
  if (ne.UserData != this) return;
  Framework::Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                        NameOf(ne.AssetName), ne.AssetName, ne.ErrorMessage);
}

void ProcedurePreload::OnLoadDictionarySuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadDictionarySuccessEventArgs&>(e);
  if (ne.UserData != this) return;
  m_LoadedFlag["Dictionary." + NameOf(ne.AssetName)] = true;
}

// Unlike the other two failures this one ends with the flag true, so it does not hold up the
// change of scene.
void ProcedurePreload::OnLoadDictionaryFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadDictionaryFailureEventArgs&>(e);
  if (ne.UserData != this) return;
  Framework::Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.",
                        NameOf(ne.AssetName), ne.AssetName, ne.ErrorMessage);
  // The forms then show their keys, but the game goes on.
  m_LoadedFlag["Dictionary." + NameOf(ne.AssetName)] = true;
}

}  // namespace Zavrin
