#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "framework/base/ModuleRegistry.h"

namespace Engine {
class World;
}

namespace Framework {

class AudioBackend;
class BaseComponent;
class ClipLoader;
class ConfigManager;
class DataNodeManager;
class DataTableManager;
class EntityManager;
class EventPool;
class FileIo;
class LocalizationManager;
class NullAudioBackend;
class ProcedureManager;
class ResourceManager;
class SceneManager;
class SceneBuilder;
class SettingManager;
class SoundManager;
class UIManager;

struct FrameworkHostOptions {
  /// Asset root; nullopt: the `Assets` folder beside the executable or in the source tree.
  std::optional<std::filesystem::path> assetRoot{};
  /// Settings file; empty keeps the settings in memory only (tests, throw-away runs).
  std::string settingsFile{};
  /// Audio output; nullptr: a null backend that records what was played.
  AudioBackend* audio = nullptr;
  /// Where the settings file is read and saved; nullptr: the process's file system. It must
  /// outlive the host.
  FileIo* settingsIo = nullptr;
};

/// Every framework module, wired to one world: the registry that runs them in the frame's
/// order, the template component registry (engine types registered) and the template
/// library that entities, forms and scenes are built from. The world must outlive the host.
/// When the host goes it shuts its modules down while the world's objects still exist, then
/// destroys those objects while the modules do (their hooks may still unsubscribe or read a
/// setting), and takes its update out of the world. Dictionaries are read as the game's XML.
class FrameworkHost {
 public:
  FrameworkHost(Engine::World& world, const FrameworkHostOptions& options);
  ~FrameworkHost();
  FrameworkHost(const FrameworkHost&) = delete;
  FrameworkHost& operator=(const FrameworkHost&) = delete;

  /// Shuts every module down (saves, hides, stops); later calls do nothing.
  void Shutdown() { m_Modules.Shutdown(); }

  Engine::World& World() { return m_World; }
  ModuleRegistry& Modules() { return m_Modules; }
  Engine::ComponentRegistry& Components() { return m_Components; }
  Engine::TemplateLibrary& Templates() { return m_Templates; }

  BaseComponent& Base() { return *m_Base; }
  EventPool& Event() { return *m_Event; }
  ResourceManager& Resource() { return *m_Resource; }
  ProcedureManager& Procedure() { return *m_Procedure; }
  DataNodeManager& DataNode() { return *m_DataNode; }
  DataTableManager& DataTable() { return *m_DataTable; }
  ConfigManager& Config() { return *m_Config; }
  LocalizationManager& Localization() { return *m_Localization; }
  SettingManager& Setting() { return *m_Setting; }
  SoundManager& Sound() { return *m_Sound; }
  EntityManager& Entity() { return *m_Entity; }
  UIManager& UI() { return *m_UI; }
  SceneManager& Scene() { return *m_Scene; }
  /// The recording backend when no audio backend was given, else nullptr.
  NullAudioBackend* NullAudio() { return m_NullAudio.get(); }

 private:
  Engine::Object* InstantiateTemplate(std::string_view assetName, Engine::Object& parent, std::string* error);

  Engine::World& m_World;
  Engine::ComponentRegistry m_Components;
  Engine::TemplateLibrary m_Templates;
  std::unique_ptr<NullAudioBackend> m_NullAudio;
  std::unique_ptr<ClipLoader> m_ClipLoader;
  std::unique_ptr<SceneBuilder> m_SceneBuilder;
  ModuleRegistry m_Modules;

  BaseComponent* m_Base = nullptr;
  EventPool* m_Event = nullptr;
  ResourceManager* m_Resource = nullptr;
  ProcedureManager* m_Procedure = nullptr;
  DataNodeManager* m_DataNode = nullptr;
  DataTableManager* m_DataTable = nullptr;
  ConfigManager* m_Config = nullptr;
  LocalizationManager* m_Localization = nullptr;
  SettingManager* m_Setting = nullptr;
  SoundManager* m_Sound = nullptr;
  EntityManager* m_Entity = nullptr;
  UIManager* m_UI = nullptr;
  SceneManager* m_Scene = nullptr;
};

}  // namespace Framework
