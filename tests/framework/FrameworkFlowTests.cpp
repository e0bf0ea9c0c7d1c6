/*
 * Runs small procedure chains on a world and a framework host, fed by files written to a scratch
 * folder, and checks what they leave behind and in which frame results arrive. A procedure
 * subscribes and sends its requests on enter, the event pool brings the outcomes back, the
 * handlers note them in fields, and a later update reads those fields and changes state. Requests
 * carry their sender as user data, so that an outcome meant for somebody else can be told apart.
 * Leaving a procedure drops the subscriptions made on entering it, and "NextSceneId" in the
 * procedure data names the scene to load.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/base/BaseComponent.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/NullAudioBackend.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "support/ScratchFolder.h"

// The way the game drives the framework from its procedures, over several modules at once:
// loads started on enter and awaited by flags, a scene change that clears the world, and a
// game whose entities and forms answer to the procedure that asked for them.
namespace Framework {
namespace {

using Strings = std::vector<std::string>;

// One stage: an id and the scene name that ChangeScene builds its path from.
class DRStage final : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view line, void*) override {
    DataRowReader cells(line);
    // A row starts with a tab, so its first cell is empty and skipped; the third is a note.
    // "\t3\tmain\tMain" gives id 3 and asset name "Main".
    cells.Skip().Read(m_Id).Skip().Read(m_AssetName);
    return Finish(cells);
  }
  const std::string& AssetName() const { return m_AssetName; }

 private:
  int m_Id = 0;
  std::string m_AssetName;
};

// Carries no data: its event id alone tells every Leaver to go.
class GameOverEventArgs final : public GameEventArgsOf<GameOverEventArgs> {};

// The end of each chain here. It overrides nothing and so never changes state, which lets a test
// step extra frames and still find it current.
class Idle final : public ProcedureBase {};

// Waits for its own loads like a preload procedure; loads started by anybody else pass it by.
class Preload final : public ProcedureBase {
 public:
  explicit Preload(FrameworkHost& host) : m_Host(host) {}

  // Subscribes before it requests, so no outcome can be missed, and resets the flags before the
  // loads that will set them.
  void OnEnter() override {
    EventPool& events = m_Host.Event();
    events.Subscribe(LoadConfigSuccessEventArgs::EventId, this, &Preload::OnLoaded);
    events.Subscribe(LoadDataTableSuccessEventArgs::EventId, this, &Preload::OnLoaded);
    events.Subscribe(LoadDataTableFailureEventArgs::EventId, this, &Preload::OnLoaded);
    requestedInFrame = Frame();
    // These keys must match the ones OnLoaded sets. A differing key there would add a new entry
    // and leave this one false, and the procedure would never move on.
    m_Flags = {{"Config.DefaultConfig", false}, {"DataTable.Stage", false}};
    // Passing this as user data is what lets OnLoaded tell its own loads from a stranger's.
    m_Host.Config().LoadConfig("Assets/GameMain/Configs/DefaultConfig.txt", this);
    m_Host.DataTable().LoadDataTable("Flow.DRStage", "", "Assets/GameMain/DataTables/Stage.txt", this);
  }
  // Waits until no flag is false. A failed load leaves its flag false, so the procedure then stays
  // here and the failure shows up in the failures list.
  void OnUpdate(float, float) override {
    for (const auto& [key, loaded] : m_Flags) {
      if (!loaded) return;
    }
    doneInFrame = Frame();
    // Read only now because the value comes from the configuration just loaded; "Scene.Menu" is 1
    // there, so the next scene id becomes 1.
    SetData("NextSceneId", m_Host.Config().GetInt("Scene.Menu"));
    ChangeState<Idle>();
  }
  void OnLeave(bool) override {
    EventPool& events = m_Host.Event();
    events.Unsubscribe(LoadConfigSuccessEventArgs::EventId, this, &Preload::OnLoaded);
    events.Unsubscribe(LoadDataTableSuccessEventArgs::EventId, this, &Preload::OnLoaded);
    events.Unsubscribe(LoadDataTableFailureEventArgs::EventId, this, &Preload::OnLoaded);
  }

  // One handler serves three event types and sorts them by dynamic_cast. An outcome with other
  // user data is counted in foreign and returns early, so it touches neither a flag nor
  // lastOutcomeInFrame.
  void OnLoaded(const void*, const GameEventArgs& e) {
    if (const auto* config = dynamic_cast<const LoadConfigSuccessEventArgs*>(&e)) {
      if (config->UserData != this) return void(++foreign);
      m_Flags["Config.DefaultConfig"] = true;
    } else if (const auto* table = dynamic_cast<const LoadDataTableSuccessEventArgs*>(&e)) {
      if (table->UserData != this) return void(++foreign);
      m_Flags["DataTable.Stage"] = true;
    } else if (const auto* failure = dynamic_cast<const LoadDataTableFailureEventArgs*>(&e)) {
      if (failure->UserData != this) return void(++foreign);
      // Only the message is kept; no flag is set for a failure.
      failures.push_back(failure->ErrorMessage);
    }
    lastOutcomeInFrame = Frame();
  }

  // The three frame numbers stay at -1 until their moment has come, so a step that never happened
  // cannot pass for a real frame.
  std::int64_t requestedInFrame = -1;
  std::int64_t lastOutcomeInFrame = -1;
  std::int64_t doneInFrame = -1;
  int foreign = 0;
  Strings failures;

 private:
  std::int64_t Frame() const { return m_Host.World().GetTime().frameCount; }

  FrameworkHost& m_Host;
  std::map<std::string, bool> m_Flags;
};

// Hands over to the preload on its first update, as the splash does.
class Splash final : public ProcedureBase {
 public:
  // Takes the host without using it, because Start constructs every entrance procedure with one.
  explicit Splash(FrameworkHost&) {}
  void OnUpdate(float, float) override { ChangeState<Preload>(); }
};

// Tears the world down and loads the scene of "NextSceneId", reporting its progress.
class ChangeScene final : public ProcedureBase {
 public:
  explicit ChangeScene(FrameworkHost& host) : m_Host(host) {}

  // Clears the old world before requesting the new scene. Loading and loaded sounds and entities
  // need separate calls: a show still in progress is not among the loaded ones and would otherwise
  // appear in the new scene.
  void OnEnter() override {
    EventPool& events = m_Host.Event();
    events.Subscribe(LoadSceneSuccessEventArgs::EventId, this, &ChangeScene::OnSceneEvent);
    events.Subscribe(LoadSceneUpdateEventArgs::EventId, this, &ChangeScene::OnSceneEvent);
    events.Subscribe(LoadSceneDependencyAssetEventArgs::EventId, this, &ChangeScene::OnSceneEvent);
    m_Host.Sound().StopAllLoadingSounds();
    m_Host.Sound().StopAllLoadedSounds();
    m_Host.Entity().HideAllLoadingEntities();
    m_Host.Entity().HideAllLoadedEntities();
    for (const std::string& scene : m_Host.Scene().GetLoadedSceneAssetNames())
      m_Host.Scene().UnloadScene(scene);
    // The previous game may have left the speed at 0; without this the new scene would begin
    // paused.
    m_Host.Base().ResetNormalGameSpeed();
    const auto* table = m_Host.DataTable().GetDataTable<DRStage>();
    const DRStage* row = table != nullptr ? table->GetDataRow(GetData("NextSceneId")) : nullptr;
    // ASSERT_NE returns from OnEnter on a missing table or row, so the null row is not read below
    // and no load is started.
    ASSERT_NE(row, nullptr);
    // Id 3 has the asset name "Main", which gives "Assets/GameMain/Scenes/Main.scene".
    m_Host.Scene().LoadScene("Assets/GameMain/Scenes/" + row->AssetName() + ".scene", 0, this);
  }
  void OnUpdate(float, float) override {
    if (complete) ChangeState<Idle>();
  }
  void OnLeave(bool) override {
    EventPool& events = m_Host.Event();
    events.Unsubscribe(LoadSceneSuccessEventArgs::EventId, this, &ChangeScene::OnSceneEvent);
    events.Unsubscribe(LoadSceneUpdateEventArgs::EventId, this, &ChangeScene::OnSceneEvent);
    events.Unsubscribe(LoadSceneDependencyAssetEventArgs::EventId, this, &ChangeScene::OnSceneEvent);
  }

  void OnSceneEvent(const void*, const GameEventArgs& e) {
    if (const auto* update = dynamic_cast<const LoadSceneUpdateEventArgs*>(&e)) {
      // Dividing by 0.9 makes a reported 0.9 read as full: 0.3 becomes "33.33%", 0.6 "66.67%" and
      // 0.9 "100.00%".
      if (update->UserData == this) progress.push_back(Text::Format("{0:P2}", update->Progress / 0.9f));
    } else if (const auto* dependency = dynamic_cast<const LoadSceneDependencyAssetEventArgs*>(&e)) {
      if (dependency->UserData == this) {
        progress.push_back(Text::Format("{0}/{1}", dependency->LoadedCount, dependency->TotalCount));
      }
    } else if (const auto* success = dynamic_cast<const LoadSceneSuccessEventArgs*>(&e)) {
      if (success->UserData == this) complete = true;
    }
  }

  // Percentages and dependency counts share one list in order of arrival, so a test can check how
  // they interleave.
  Strings progress;
  // Set by the event handler and acted on in OnUpdate, so the state change happens outside the
  // event dispatch.
  bool complete = false;

 private:
  FrameworkHost& m_Host;
};

// An entity that leaves the map on a game over, as every entity of a game does.
class Leaver : public EntityLogic {
 public:
  // Logics are registered by type and get no host from the test, so they reach it through these
  // statics. SetUp must set them before an entity is shown, and they are valid only as long as
  // that host.
  static inline EventPool* s_Events = nullptr;
  static inline EntityManager* s_Entities = nullptr;

  void OnShow(const std::any&) override {
    s_Events->Subscribe(GameOverEventArgs::EventId, this, &Leaver::OnGameOver);
  }
  // Must undo OnShow exactly, or the pool would go on calling an entity that has left. On a game
  // over it runs inside the dispatch, called through HideEntity.
  void OnHide(bool, const std::any&) override {
    s_Events->Unsubscribe(GameOverEventArgs::EventId, this, &Leaver::OnGameOver);
  }
  void OnGameOver(const void*, const GameEventArgs&) {
    if (s_Entities->HasEntity(GetId())) s_Entities->HideEntity(GetId());
  }
};

// Opens its form and shows its player; a second entity follows once the player is shown.
class Play final : public ProcedureBase {
 public:
  explicit Play(FrameworkHost& host) : m_Host(host) {}

  void OnEnter() override {
    m_Host.Event().Subscribe(OpenUIFormSuccessEventArgs::EventId, this, &Play::OnFormOpened);
    m_Host.Event().Subscribe(ShowEntitySuccessEventArgs::EventId, this, &Play::OnEntityShown);
    // The user data is stored as a Play*, and OnFormOpened has to ask for exactly that type.
    m_Host.UI().OpenUIForm(Hud, "Default", false, this);
    m_Host.Entity().ShowEntity(-1, "Player", Body, "Player");
  }
  // Does nothing until the test raises returnToMenu, then cleans up before it changes state. The
  // form is closed through the stored pointer and not by asset name, since a stranger may have the
  // same asset open.
  void OnUpdate(float, float) override {
    if (!returnToMenu) return;
    m_Host.Entity().HideAllLoadedEntities();
    m_Host.Entity().HideAllLoadingEntities();
    if (hud != nullptr && m_Host.UI().HasUIForm(Hud)) m_Host.UI().CloseUIForm(*hud);
    ChangeState<Idle>();
  }
  void OnLeave(bool) override {
    m_Host.Event().Unsubscribe(OpenUIFormSuccessEventArgs::EventId, this, &Play::OnFormOpened);
    m_Host.Event().Unsubscribe(ShowEntitySuccessEventArgs::EventId, this, &Play::OnEntityShown);
  }

  void OnFormOpened(const void*, const GameEventArgs& e) {
    const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. A
    // stranger's int* therefore ends up null here and counts as foreign.
    const auto* opener = std::any_cast<Play*>(&opened.UserData);
    if (opener == nullptr || *opener != this) return void(++foreignForms);
    hud = opened.UIForm;
  }
  void OnEntityShown(const void*, const GameEventArgs& e) {
    const auto& shown = static_cast<const ShowEntitySuccessEventArgs&>(e);
    shownInFrame.push_back(
        Text::Format("{0} {1}", shown.Entity->GetId(), m_Host.World().GetTime().frameCount));
    // Only the player triggers this. The camera's own success comes through the same handler under
    // the name "Camera", so the chain ends after two entities.
    if (shown.EntityLogicTypeName == "Player") m_Host.Entity().ShowEntity(-2, "Camera", Body, "Camera");
  }

  static constexpr const char* Hud = "Assets/GameMain/UI/UIForms/Hud.template";
  static constexpr const char* Body = "Assets/GameMain/Entities/Body.template";
  UIForm* hud = nullptr;
  int foreignForms = 0;
  Strings shownInFrame;  // "<entity id> <frame>"
  bool returnToMenu = false;

 private:
  FrameworkHost& m_Host;
};

// Adds no behaviour; it is registered under the name that Hud.template gives as its logic.
class HudForm final : public UIFormLogic {};

// Gives each test its own folder, world and host, so nothing carries over except the Leaver
// statics, which SetUp points at the new host.
class FrameworkFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written below "GameMain" and requested as "Assets/GameMain": the scratch folder takes the
    // place of "Assets".
    Write("GameMain/Configs/DefaultConfig.txt",
          "#\tname\tnote\tvalue\n\tScene.Menu\tmenu\t1\n\tScene.Main\tmain\t3\n");
    Write("GameMain/DataTables/Stage.txt", "#\tId\t\tAssetName\n\t1\tmenu\tMenu\n\t3\tmain\tMain\n");
    Write("GameMain/Scenes/Menu.scene", R"({ "name": "Menu", "objects": [ { "name": "MenuRoom" } ] })");
    // The two dependencies are what the scene change test later sees as "1/2" and "2/2".
    Write(
        "GameMain/Scenes/Main.scene",
        R"({ "name": "Main", "dependencies": [ "GameMain/Entities/Body.template", "GameMain/Music/Sea.mp3" ],
               "objects": [ { "name": "City" } ] })");
    Write("GameMain/Entities/Body.template", R"({ "name": "Body" })");
    Write("GameMain/UI/UIForms/Hud.template", R"({ "name": "Hud", "logic": "HudForm" })");
    Write("GameMain/Music/Sea.mp3", "not really audio");
    m_Host = std::make_unique<FrameworkHost>(m_World, FrameworkHostOptions{.assetRoot = m_Root.Path()});
    // Preload asks for the table by this name, so the two strings must agree.
    m_Host->DataTable().RegisterDataRowType<DRStage>("Flow.DRStage");
    Leaver::s_Events = &m_Host->Event();
    Leaver::s_Entities = &m_Host->Entity();
  }
  void TearDown() override { m_Host.reset(); }

  void Write(const std::string& path, const std::string& text) { m_Root.Write(path, text); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_World.Step(1.0f / 60.0f);
  }
  // Registers T and Idle, then starts T, whose OnEnter has run by the time this returns. Idle must
  // not be added by the caller, while any other procedure T hands over to has to be. The checks
  // are EXPECT because ASSERT cannot be used in a function that returns a value.
  template <class T>
  T& Start() {
    ProcedureManager& procedures = m_Host->Procedure();
    T& entrance = procedures.AddProcedure(std::make_unique<T>(*m_Host));
    procedures.AddProcedure(std::make_unique<Idle>());
    EXPECT_TRUE(procedures.Initialize<T>());
    EXPECT_TRUE(procedures.StartProcedure());
    return entrance;
  }
  bool IsCurrent(const ProcedureBase& procedure) {
    return m_Host->Procedure().CurrentProcedure() == &procedure;
  }

  // Declared first, so it is there before the host is built and outlives it.
  TestLogSink m_Sink;
  ::Testing::ScratchFolder m_Root{"zavrin-flow"};
  Engine::World m_World{3};
  std::unique_ptr<FrameworkHost> m_Host;
};

TEST_F(FrameworkFlowTest, AProcedureSeesItsLoadOutcomesInTheFrameTheyArriveAndNoOneElses) {
  // Added before Start, since Splash changes to it in the very first update.
  Preload& preload = m_Host->Procedure().AddProcedure(std::make_unique<Preload>(*m_Host));
  Start<Splash>();
  Frames(1);
  ASSERT_EQ(preload.requestedInFrame, 1) << "the splash hands over in the first frame";
  ASSERT_TRUE(IsCurrent(preload)) << "nothing arrives in the frame of the request";

  // Somebody else's load of another configuration; a second load of the same one would fail on
  // its names, which are already there.
  Write("GameMain/Configs/Extra.txt", "\tScene.Extra\textra\t2\n");
  // Only its address matters, as user data that is not the preload.
  int stranger = 0;
  m_Host->Config().LoadConfig("Assets/GameMain/Configs/Extra.txt", &stranger);
  Frames(1);

  EXPECT_TRUE(IsCurrent(*m_Host->Procedure().GetProcedure<Idle>()));
  EXPECT_EQ(preload.lastOutcomeInFrame, 2);
  EXPECT_EQ(preload.doneInFrame, preload.lastOutcomeInFrame)
      << "outcomes are dispatched before the procedure's update of the same frame";
  EXPECT_EQ(preload.foreign, 1);
  EXPECT_TRUE(preload.failures.empty());
  EXPECT_EQ(m_Host->Procedure().GetData("NextSceneId"), 1);
  EXPECT_EQ(m_Host->Event().Count(LoadConfigSuccessEventArgs::EventId), 0u) << "unsubscribed on leave";
  EXPECT_EQ(m_Host->DataTable().GetDataTable<DRStage>()->Count(), 2u);
}

TEST_F(FrameworkFlowTest, ASceneChangeClearsTheWorldAndReportsProgressToItsOwnProcedure) {
  // The world as a game leaves it: a scene, a shown and a loading entity, music, a pause.
  m_Host->DataTable().CreateDataTable<DRStage>("", "\t1\tmenu\tMenu\n\t3\tmain\tMain\n");
  m_Host->Entity().RegisterLogic<Leaver>("Leaver");
  ASSERT_TRUE(m_Host->Entity().AddEntityGroup("Monster"));
  ASSERT_TRUE(m_Host->Sound().AddSoundGroup("Music", false, false, 1.0f, 2));
  m_Host->Scene().LoadScene("Assets/GameMain/Scenes/Menu.scene");
  m_Host->Entity().ShowEntity(-1, "Leaver", Play::Body, "Monster");
  PlaySoundParams music;
  music.loop = true;
  const int musicId = m_Host->Sound().PlaySound("Assets/GameMain/Music/Sea.mp3", "Music", 0, music);
  Frames(3);
  ASSERT_NE(m_World.Find("MenuRoom"), nullptr);
  ASSERT_TRUE(m_Host->Sound().IsPlayingSound(musicId));
  // No frame is stepped after this request, so entity -2 is still loading when the scene change
  // begins.
  m_Host->Entity().ShowEntity(-2, "Leaver", Play::Body, "Monster");
  m_Host->Base().SetGameSpeed(0.0f);
  m_Host->Procedure().SetData("NextSceneId", 3);

  ChangeScene& change = Start<ChangeScene>();
  // Checked before any frame is stepped: the clearing happens within OnEnter itself.
  EXPECT_FALSE(m_Host->Entity().HasEntity(-1));
  EXPECT_FALSE(m_Host->Entity().IsLoadingEntity(-2));
  EXPECT_FALSE(m_Host->Sound().IsPlayingSound(musicId));
  EXPECT_FALSE(m_Host->Base().IsGamePaused());
  Frames(8);

  EXPECT_TRUE(IsCurrent(*m_Host->Procedure().GetProcedure<Idle>()));
  EXPECT_EQ(m_World.Find("MenuRoom"), nullptr);
  EXPECT_NE(m_World.Find("City"), nullptr);
  EXPECT_EQ(m_Host->Scene().GetLoadedSceneAssetNames(), Strings{"Assets/GameMain/Scenes/Main.scene"});
  EXPECT_EQ(change.progress, (Strings{"33.33%", "1/2", "66.67%", "2/2", "100.00%"}))
      << "the file, then each dependency, a step each, the bar scaled to the reading part";
  EXPECT_EQ(m_Host->Entity().EntityCount(), 0u) << "the loading entity never appears";
  EXPECT_EQ(m_Sink.Count(LogLevel::Error), 0u);
}

TEST_F(FrameworkFlowTest, AGameAnswersItsProcedureAndEveryEntityLeavesOnTheGameOver) {
  // The same logic goes by two names, so that both entities leave on a game over while Play can
  // still tell the player from the camera.
  m_Host->Entity().RegisterLogic<Leaver>("Player");
  m_Host->Entity().RegisterLogic<Leaver>("Camera");
  ASSERT_TRUE(m_Host->Entity().AddEntityGroup("Player"));
  ASSERT_TRUE(m_Host->Entity().AddEntityGroup("Camera"));
  m_Host->UI().RegisterLogic<HudForm>("HudForm");
  ASSERT_TRUE(m_Host->UI().AddUIGroup("Default"));
  int stranger = 0;
  // Requested before Play subscribes, yet its success arrives in a later frame, so Play hears of
  // it and counts it as foreign.
  m_Host->UI().OpenUIForm(Play::Hud, "Default", false, &stranger);

  Play& play = Start<Play>();
  Frames(1);
  // The frame in which the player was shown. If it is 1, the expected list is "-1 1" and "-2 2".
  const std::int64_t first = m_World.GetTime().frameCount;
  Frames(1);
  ASSERT_NE(play.hud, nullptr);
  EXPECT_EQ(&play.hud->GetLogic().GetUIForm(), play.hud);
  EXPECT_EQ(play.foreignForms, 1);
  EXPECT_EQ(play.shownInFrame, (Strings{Text::Format("-1 {0}", first), Text::Format("-2 {0}", first + 1)}))
      << "a show asked for by a success handler completes in the next frame";

  // Two game overs in one dispatch: the first hides both entities (each unsubscribing from
  // inside the dispatch), the second finds nobody left to tell.
  for (int i = 0; i < 2; ++i) m_Host->Event().Fire(&play, m_Host->Event().Acquire<GameOverEventArgs>());
  // Fire only queued the two events; this frame dispatches them.
  Frames(1);
  EXPECT_EQ(m_Host->Entity().EntityCount(), 0u);
  // Zero handlers left shows that both entities went through OnHide.
  EXPECT_EQ(m_Host->Event().Count(GameOverEventArgs::EventId), 0u);

  play.returnToMenu = true;
  Frames(1);
  EXPECT_TRUE(IsCurrent(*m_Host->Procedure().GetProcedure<Idle>()));
  EXPECT_FALSE(m_Host->UI().HasUIForm(play.hud->GetSerialId()));
  EXPECT_EQ(m_Host->UI().GetAllLoadedUIForms().size(), 1u) << "the stranger's form stays";
  EXPECT_EQ(m_Sink.Count(LogLevel::Error), 0u);
  EXPECT_EQ(m_Sink.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace Framework
