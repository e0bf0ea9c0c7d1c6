#include "framework/FrameworkHost.h"

#include "engine/EngineComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/XmlDictionaryParser.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/TemplateSceneBuilder.h"
#include "framework/setting/SettingFrameEndSave.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/NullAudioBackend.h"
#include "framework/sound/ResourceClipLoader.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"

namespace Framework {

namespace {

template <class T, class... Args>
T* Add(ModuleRegistry& modules, Args&&... args) {
  return &modules.AddModule(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace

FrameworkHost::FrameworkHost(Engine::World& world, const FrameworkHostOptions& options)
    : m_World(world),
      // The library reads through the resource manager, which exists by the first load.
      m_Templates(
          [this](std::string_view path, std::string* error) { return m_Resource->ReadText(path, error); }) {
  Engine::RegisterEngineComponents(m_Components);

  m_Base = Add<BaseComponent>(m_Modules, world);
  m_Event = Add<EventPool>(m_Modules);
  m_Resource = options.assetRoot ? Add<ResourceManager>(m_Modules, *options.assetRoot)
                                 : Add<ResourceManager>(m_Modules);
  m_Resource->SetEventPool(m_Event);
  m_Procedure = Add<ProcedureManager>(m_Modules);
  m_DataNode = Add<DataNodeManager>(m_Modules);
  m_DataTable = Add<DataTableManager>(m_Modules);
  m_Config = Add<ConfigManager>(m_Modules);
  m_Localization = Add<LocalizationManager>(m_Modules);
  m_DataTable->SetLoader(*m_Resource, *m_Event);
  m_Config->SetLoader(*m_Resource, *m_Event);
  m_Localization->SetLoader(*m_Resource, *m_Event);
  m_Localization->SetDictionaryParser(&ParseXmlDictionary);
  m_Setting = Add<SettingManager>(m_Modules, options.settingsFile, options.settingsIo);
  m_Setting->Load();

  AudioBackend* audio = options.audio;
  if (audio == nullptr) {
    m_NullAudio = std::make_unique<NullAudioBackend>();
    audio = m_NullAudio.get();
  }
  m_ClipLoader = std::make_unique<ResourceClipLoader>(*m_Resource);
  m_Sound = Add<SoundManager>(m_Modules, *audio, *m_ClipLoader, *m_Event);

  // Entities and forms are built by the template library, which caches what it parsed.
  const TemplateInstantiator instantiate = [this](std::string_view assetName, std::string_view,
                                                  Engine::Object& parent, std::string* error) {
    return InstantiateTemplate(assetName, parent, error);
  };
  m_Entity = Add<EntityManager>(m_Modules, world, *m_Resource, m_Event);
  m_Entity->SetInstantiator(instantiate);
  m_UI = Add<UIManager>(m_Modules, world, *m_Resource, m_Event);
  m_UI->SetInstantiator(instantiate);

  m_SceneBuilder = std::make_unique<TemplateSceneBuilder>(m_Components, m_Templates);
  m_Scene = Add<SceneManager>(m_Modules, world, *m_Resource, *m_Event, *m_SceneBuilder);

  world.AddSystem(std::make_unique<FrameworkSystem>(m_Modules));
  world.AddSystem(std::make_unique<SettingFrameEndSave>(*m_Setting));
}

FrameworkHost::~FrameworkHost() {
  Shutdown();
  // What is left of the world goes while every module still exists (shut down, not freed),
  // so that a script reaching for a service as its object is destroyed finds one. Then the
  // world forgets the host's update, in case it is stepped again.
  m_World.DestroyAllObjects();
  m_World.RemoveSystem<FrameworkSystem>();
  m_World.RemoveSystem<SettingFrameEndSave>();
}

Engine::Object* FrameworkHost::InstantiateTemplate(std::string_view assetName, Engine::Object& parent,
                                                   std::string* error) {
  // The managers hand the text they read too; the library parses each template once and
  // keeps it, so a pooled group pays the parse only for its first instance.
  Engine::InstantiateResult result = m_Templates.Instantiate(assetName, m_World, &parent, m_Components);
  if (!result.Ok() && error != nullptr) {
    *error = result.error;
  }
  return result.root;
}

}  // namespace Framework
