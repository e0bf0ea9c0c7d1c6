/*
 * Runs the assembled framework on a real engine world and a scratch asset folder, checking that
 * its modules work together rather than one by one. Each test builds a FrameworkHost on a world,
 * requests something through a module accessor and then steps that world, because entity, scene,
 * config and dictionary loads are checked only after some frames. The host lives in a scope inside
 * the test, so its destructor runs before the fixture's world goes away. Two tests end that scope
 * early on purpose, to observe what shutdown saves and what it removes from the world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "framework/FrameworkHost.h"
#include "framework/base/BaseComponent.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/setting/SettingManager.h"
#include "support/ScratchFolder.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

// Entity logic that counts its updates. It shows that a logic class registered by name is created
// on the entity's object and then driven by the world's frames.
class Bobber : public EntityLogic {
 public:
  int updates = 0;
  void OnUpdate(float, float) override { ++updates; }
};

// The whole framework on a scratch asset folder: what the game will do at its first frames.
class FrameworkHostTest : public ::testing::Test {
 protected:
  // Both assets are written before a test constructs its host. Tests that need more files add them
  // with Write, also ahead of the host.
  void SetUp() override {
    Write("Entities/Ball.template",
          R"({ "name": "Ball", "layer": "Monster",
               "components": [ { "type": "SphereCollider", "radius": 0.5 } ] })");
    Write("Scenes/Pond.scene", R"({ "name": "Pond", "objects": [ { "name": "Water", "layer": "Water" } ] })");
  }
  void Write(const std::string& path, const std::string& text) { m_Scratch.Write(path, text); }
  // Steps the world by n frames of 1/60 s, so Frames(3) advances about 0.05 s of unscaled time.
  // Requests need this stepping to complete, since nothing else here drives the host.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_World.Step(1.0f / 60.0f);
  }

  ::Testing::ScratchFolder m_Scratch{"zavrin-host"};
  // Bound to the path held by m_Scratch, so m_Scratch has to stay declared above it: members are
  // initialised in declaration order.
  const fs::path& m_Root = m_Scratch.Path();
  Engine::World m_World{7};
};

TEST_F(FrameworkHostTest, ShowsAnEntityFromATemplateWithEngineComponentsAndUpdatesItsLogic) {
  FrameworkHost host(m_World, {.assetRoot = m_Root});
  host.Entity().RegisterLogic<Bobber>("Bobber");
  // The group must exist before ShowEntity names it, so a failure here stops the test at once.
  ASSERT_TRUE(host.Entity().AddEntityGroup("Balls"));
  int shown = 0;
  host.Entity().SetShowEntitySuccessHandler([&](const ShowEntitySuccessInfo&) { ++shown; });

  // The same id, 5, is used below to look the entity up. The logic name must match the string
  // given to RegisterLogic, and the template path is relative to the asset root.
  host.Entity().ShowEntity(5, "Bobber", "Entities/Ball.template", "Balls");
  Frames(3);

  ASSERT_EQ(shown, 1);
  Entity* entity = host.Entity().GetEntity(5);
  ASSERT_NE(entity, nullptr);
  Engine::Object& object = entity->GetObject();
  // The collider comes from the template's component list while Bobber comes from the logic name,
  // yet both end up on the same engine object.
  EXPECT_NE(object.GetComponent<Engine::SphereCollider>(), nullptr);
  EXPECT_GT(object.GetComponent<Bobber>()->updates, 0);
}

TEST_F(FrameworkHostTest, LoadsASceneAndPausesGameTimeThroughTheBase) {
  FrameworkHost host(m_World, {.assetRoot = m_Root});
  host.Scene().LoadScene("Scenes/Pond.scene");
  Frames(5);
  ASSERT_TRUE(host.Scene().SceneIsLoaded("Scenes/Pond.scene"));
  EXPECT_NE(m_World.Find("Water"), nullptr);

  host.Base().PauseGame();
  const double before = m_World.GetTime().time;
  Frames(3);
  // Exact comparison of doubles is right here: paused frames add a scaled step of zero, so the
  // time must not change in its last bit either.
  EXPECT_EQ(m_World.GetTime().time, before);
  host.Base().ResumeGame();
  Frames(1);
  EXPECT_GT(m_World.GetTime().time, before);
}

// Listener for config successes. It keeps the last user data pointer so that the test can compare
// it with the one passed to LoadConfig.
struct ConfigLoads {
  int successes = 0;
  void* userData = nullptr;
  void OnSuccess(const void*, const GameEventArgs& e) {
    ++successes;
    // The cast holds because the handler is subscribed under LoadConfigSuccessEventArgs::EventId
    // alone; under another id it would read the wrong type.
    userData = static_cast<const LoadConfigSuccessEventArgs&>(e).UserData;
  }
};

TEST_F(FrameworkHostTest, ConfigurationLoadsReadTheAssetRootAndReportThroughTheEventPool) {
  // The entry line starts with a tab, so its cells are an empty one, the name Scene.Menu, a note
  // and the value 1. The line starting with # adds no entry.
  Write("Configs/DefaultConfig.txt", "#\tname\tnote\tvalue\n\tScene.Menu\tmenu scene\t1\n");
  FrameworkHost host(m_World, {.assetRoot = m_Root});
  ConfigLoads loads;
  host.Event().Subscribe(LoadConfigSuccessEventArgs::EventId, &loads, &ConfigLoads::OnSuccess);

  host.Config().LoadConfig("Configs/DefaultConfig.txt", &loads);
  Frames(3);

  EXPECT_EQ(loads.successes, 1);
  EXPECT_EQ(loads.userData, &loads);
  EXPECT_EQ(host.Config().GetInt("Scene.Menu", 0), 1);
}

TEST_F(FrameworkHostTest, KeepsSettingsAcrossRunsInTheChosenFile) {
  const std::string file = (m_Root / "config/settings.json").string();
  {
    // The inner scope ends the first host's life before the second one opens the same file.
    // Without it the value would not have been written yet.
    FrameworkHost host(m_World, {.settingsFile = file});
    host.Setting().SetInt("Setting.PlayerLevel", 12);
  }  // the host shuts down: settings are saved
  Engine::World next(7);
  FrameworkHost host(next, {.settingsFile = file});
  // The default of 1 differs from the stored 12, so a setting that was not saved or not read back
  // makes this fail.
  EXPECT_EQ(host.Setting().GetInt("Setting.PlayerLevel", 1), 12);
}

TEST_F(FrameworkHostTest, ReadsXmlDictionariesOfTheCurrentLanguage) {
  Write("Localization/Default.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English"><String Key="Menu.Start" Value="Start" /></Dictionary>
  <Dictionary Language="ChineseSimplified"><String Key="Menu.Start" Value="开始" /></Dictionary>
</Dictionaries>)");
  FrameworkHost host(m_World, {.assetRoot = m_Root});
  // The language is chosen before the load, and the file holds the same key for two languages. The
  // result therefore shows which Dictionary block was taken.
  host.Localization().SetLanguage(Language::ChineseSimplified);
  host.Localization().LoadDictionary("Localization/Default.xml");
  Frames(3);
  EXPECT_EQ(host.Localization().GetString("Menu.Start"), "开始");
}

// A script whose object outlives the host's modules still reaches them as it is destroyed:
// the host tears the world's objects down before its modules go.
class ServiceUser : public Engine::Behaviour {
 public:
  explicit ServiceUser(FrameworkHost& host) : m_Host(host) {}
  void OnEnable() override {
    m_Host.Event().Subscribe(LoadConfigSuccessEventArgs::EventId, this, &ServiceUser::On);
  }
  // Needs both the event pool and the settings to be alive. During host shutdown this runs only
  // correctly if the world's objects are destroyed ahead of those modules.
  void OnDisable() override {
    m_Host.Event().Unsubscribe(LoadConfigSuccessEventArgs::EventId, this, &ServiceUser::On);
    m_Host.Setting().SetInt("Setting.LastSeen", 3);
  }
  void On(const void*, const GameEventArgs&) {}

 private:
  FrameworkHost& m_Host;
};

TEST_F(FrameworkHostTest, TearsTheWorldDownWhileItsServicesStillExistAndLeavesTheWorldSteppable) {
  std::vector<std::string> warnings;
  // The sink captures the local vector by reference, so it is replaced with an empty one below
  // before the vector goes out of scope.
  Engine::SetLogSink([&](Engine::LogLevel level, std::string_view text) {
    if (level >= Engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  {
    FrameworkHost host(m_World, {.assetRoot = m_Root});
    Engine::Object& scripted = m_World.CreateObject("Scripted");
    scripted.AddComponent<ServiceUser>(host);
    // A child under the scripted object makes the teardown cover a hierarchy, not just a single
    // root object.
    m_World.CreateObject("Child", &scripted);
    Frames(2);
  }
  Engine::SetLogSink({});
  EXPECT_EQ(m_World.ObjectCount(), 0u);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  Frames(2);  // nothing of the host is called any more
}

}  // namespace
}  // namespace Framework
