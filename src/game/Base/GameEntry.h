#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class World;
}

namespace Framework {
class BaseComponent;
class ConfigManager;
class DataNodeManager;
class DataTableManager;
class EntityManager;
class EventPool;
class FrameworkHost;
class LocalizationManager;
class ProcedureManager;
class ResourceManager;
class SceneManager;
class SettingManager;
class SoundManager;
class UIManager;
}  // namespace Framework

namespace MyGameNameSpace {
class AdComponent;
}

namespace Zavrin {

class BuiltinDataComponent;
class PlatformComponent;
class SkinComponent;

/// The game's entry object: a behaviour on the root of the entry template. When it starts it
/// takes every framework service from the host it was handed (SetFramework) and finds the
/// game's own components among its children, so that any code reaches a service as
/// GameEntry::UI(), GameEntry::Setting() ... The accessors stay set for the whole run; they
/// are cleared only when the entry object goes (a test's world ends, the program closes).
///
/// The framework's developer console, downloads, state machines, network, object pools and
/// web requests are not part of this framework: nothing in the game calls them.
class GameEntry : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "GameEntry"; }

  /// The framework whose services the next entry to start hands out; must outlive the entry.
  static void SetFramework(Framework::FrameworkHost* host);
  /// True between an entry's start and its destruction.
  static bool IsReady();

  static Framework::FrameworkHost& Framework();
  static Engine::World& World();

  static Framework::BaseComponent& Base();
  static Framework::ConfigManager& Config();
  static Framework::DataNodeManager& DataNode();
  static Framework::DataTableManager& DataTable();
  static Framework::EntityManager& Entity();
  static Framework::EventPool& Event();
  static Framework::LocalizationManager& Localization();
  static Framework::ProcedureManager& Procedure();
  static Framework::ResourceManager& Resource();
  static Framework::SceneManager& Scene();
  static Framework::SettingManager& Setting();
  static Framework::SoundManager& Sound();
  static Framework::UIManager& UI();

  static BuiltinDataComponent& BuiltinData();
  static PlatformComponent& Platform();
  static SkinComponent& Skin();
  static MyGameNameSpace::AdComponent& Ad();

  /// Fetches the services now (normally done by Start); for tests that build an entry by hand.
  void FetchComponents();
  /// The type names of the custom components the started entry lacks (empty when it has all
  /// four); the game does not start without them.
  static std::vector<std::string_view> MissingComponents();

 protected:
  void Start() override { FetchComponents(); }
  void OnDestroy() override;
};

}  // namespace Zavrin
