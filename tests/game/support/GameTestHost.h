#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/ConfigExtension.h"
#include "game/Base/DisplayLanguage.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SkinComponent.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableRegistration.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/PlatformComponent.h"
#include "game/Setup/GameSetup.h"

namespace Testing {

/// A world, a framework with everything of the game registered (GameSetup::Register) and a
/// started GameEntry with its four components, without the procedure chain. Settings live in
/// memory unless a file is given; assets come from the source tree's Assets folder unless
/// another root is given (a ScratchFolder with a few files, for a broken-data case).
///
///   Testing::GameTestHost game;
///   game.Step(3);                     // frames of 1/60 s
///   GameEntry::Setting().GetInt(...);
class GameTestHost {
 public:
  struct Options {
    std::filesystem::path assetRoot = std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets";
    std::string settingsFile;  // empty: in memory
    bool buildEntry = true;    // false: register only (for a test that launches by itself)
  };

  GameTestHost() : GameTestHost(Options{}) {}
  explicit GameTestHost(const Options& options) : m_World(std::make_unique<Engine::World>(1)) {
    Framework::FrameworkHostOptions hostOptions;
    hostOptions.assetRoot = options.assetRoot;
    hostOptions.settingsFile = options.settingsFile;
    m_Host = std::make_unique<Framework::FrameworkHost>(*m_World, hostOptions);
    Zavrin::GameSetup::Register(*m_Host);
    Zavrin::GameEntry::SetFramework(m_Host.get());
    if (options.buildEntry) BuildEntry();
  }
  ~GameTestHost() {
    m_Host.reset();  // destroys the world's objects (the entry clears the accessors)
    Zavrin::GameEntry::SetFramework(nullptr);
  }
  GameTestHost(const GameTestHost&) = delete;
  GameTestHost& operator=(const GameTestHost&) = delete;

  Engine::World& World() { return *m_World; }
  Framework::FrameworkHost& Host() { return *m_Host; }
  Engine::Object& EntryObject() { return *m_Entry; }

  /// Loads the configuration and the thirteen tables of the asset root as the preload does and
  /// waits for them; false when any of them failed or did not finish within a second.
  bool LoadGameData() {
    struct Counter {
      int done = 0;
      int failed = 0;
      void Ok(const void*, const Framework::GameEventArgs&) { ++done; }
      void Bad(const void*, const Framework::GameEventArgs&) {
        ++done;
        ++failed;
      }
    } counter;
    auto& events = Zavrin::GameEntry::Event();
    const int okIds[2] = {Framework::LoadDataTableSuccessEventArgs::EventId,
                          Framework::LoadConfigSuccessEventArgs::EventId};
    const int badIds[2] = {Framework::LoadDataTableFailureEventArgs::EventId,
                           Framework::LoadConfigFailureEventArgs::EventId};
    for (int id : okIds) events.Subscribe(id, &counter, &Counter::Ok);
    for (int id : badIds) events.Subscribe(id, &counter, &Counter::Bad);
    Zavrin::ConfigExtension::LoadConfig(Zavrin::GameEntry::Config(), "DefaultConfig", this);
    for (std::string_view name : Zavrin::GameDataTableNames)
      Zavrin::DataTableExtension::LoadDataTable(Zavrin::GameEntry::DataTable(), name, this);
    const int expected = static_cast<int>(std::size(Zavrin::GameDataTableNames)) + 1;
    for (int frame = 0; frame < 60 && counter.done < expected; ++frame) Step();
    for (int id : okIds) events.Unsubscribe(id, &counter, &Counter::Ok);
    for (int id : badIds) events.Unsubscribe(id, &counter, &Counter::Bad);
    return counter.done == expected && counter.failed == 0;
  }

  /// Runs `frames` frames of `seconds` each.
  void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) m_World->Step(seconds);
  }

 private:
  // The entry as the shipped template has it, built by hand so unit tests do not depend on it.
  void BuildEntry() {
    m_Entry = &m_World->CreateObject("GameFramework");
    auto& entry = m_Entry->AddComponent<Zavrin::GameEntry>();
    auto child = [this](const char* name) -> Engine::Object& { return m_World->CreateObject(name, m_Entry); };
    child("BuiltinData").AddComponent<Zavrin::BuiltinDataComponent>();
    child("Platform").AddComponent<Zavrin::PlatformComponent>();
    child("Skin").AddComponent<Zavrin::SkinComponent>();
    child("Ad").AddComponent<MyGameNameSpace::AdComponent>();
    entry.FetchComponents();
    ShowFormsInChinese();
  }

  // The texts the game shows, as the launch and the preload would read them, in the language
  // the tests read: the built-in dictionary and the forms' one, from the source tree whatever
  // the asset root (a scratch root holds only the few files its test is about).
  void ShowFormsInChinese() {
    Framework::LocalizationManager& localization = Zavrin::GameEntry::Localization();
    localization.SetLanguage(Framework::Language::ChineseSimplified);
    for (const std::string& path :
         {std::string("Assets/GameMain/Localization/DefaultDictionary.xml"),
          Zavrin::AssetUtility::GetDictionaryAsset(Zavrin::DisplayLanguage::FormsDictionary)}) {
      std::ifstream in(std::filesystem::path(ZAVRIN_SOURCE_DIR) / path, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      localization.ParseDictionary(text.str());
    }
  }

  std::unique_ptr<Engine::World> m_World;
  std::unique_ptr<Framework::FrameworkHost> m_Host;
  Engine::Object* m_Entry = nullptr;
};

}  // namespace Testing
