/*
 * Drives a ProcedureManager through its life with procedures that write their hook calls into one
 * shared log, so that a test can compare the whole order of calls at once. The fixture registers
 * launch, splash and menu and keeps raw pointers to them, while the manager owns the objects.
 * Tests then initialize, start, update and change procedures, either through the manager or from
 * inside a hook by way of Recorder's callbacks. Failed assertions become exceptions for the length
 * of a test, so misuse can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"

namespace Framework {
namespace {

// Writes "<name>.<hook>" for every hook into a shared log; `onUpdate` and `onEnter` let a test
// act from inside a hook, as a game procedure would.
class Recorder : public ProcedureBase {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}
  void OnInit() override { m_Log.push_back(m_Name + ".init"); }
  void OnEnter() override {
    // Logged before the callback runs: a change made in the callback writes further lines, and
    // they must come after this one.
    m_Log.push_back(m_Name + ".enter");
    if (onEnter) onEnter(*this);
  }
  void OnUpdate(float dt, float) override {
    m_Log.push_back(m_Name + ".update");
    lastDt = dt;
    if (onUpdate) onUpdate(*this);
  }
  void OnLeave(bool isShutdown) override {
    m_Log.push_back(m_Name + (isShutdown ? ".leave(shutdown)" : ".leave"));
  }
  void OnDestroy() override { m_Log.push_back(m_Name + ".destroy"); }

  // The hooks' own view of the machine, exposed for the test.
  template <class T>
  void Change() {
    ChangeState<T>();
  }
  using ProcedureBase::GetData;
  using ProcedureBase::HasData;
  using ProcedureBase::SetData;

  std::function<void(Recorder&)> onEnter;
  std::function<void(Recorder&)> onUpdate;
  float lastDt = 0.0f;

 private:
  std::string m_Name;
  std::vector<std::string>& m_Log;
};

// The launch, splash and menu classes add nothing; they exist because the manager tells procedures
// apart by class, not by name.
class ProcedureLaunch : public Recorder {
 public:
  using Recorder::Recorder;
};
class ProcedureSplash : public Recorder {
 public:
  using Recorder::Recorder;
};
class ProcedureMenu : public Recorder {
 public:
  using Recorder::Recorder;
};
class ProcedureNeverRegistered : public Recorder {
 public:
  using Recorder::Recorder;
};

class ProcedureManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler is set for the whole program, hence the reset in TearDown. Throwing leaves the
    // misused call at once and gives EXPECT_THROW something to catch.
    Engine::SetAssertHandler([](std::string_view e, std::string_view, std::string_view, int) {
      throw std::logic_error(std::string(e));
    });
    launch = &procedures.AddProcedure(std::make_unique<ProcedureLaunch>("launch", log));
    splash = &procedures.AddProcedure(std::make_unique<ProcedureSplash>("splash", log));
    menu = &procedures.AddProcedure(std::make_unique<ProcedureMenu>("menu", log));
  }
  void TearDown() override { Engine::SetAssertHandler({}); }

  // Clears the log afterwards, so a test sees neither the init lines nor launch.enter. An ASSERT
  // failing here only leaves Start, not the calling test.
  void Start() {
    ASSERT_TRUE(procedures.Initialize<ProcedureLaunch>());
    ASSERT_TRUE(procedures.StartProcedure());
    log.clear();
  }

  // Declared before `procedures` and so destroyed after it, since the recorders the manager owns
  // refer to this log.
  std::vector<std::string> log;
  ProcedureManager procedures;
  ProcedureLaunch* launch = nullptr;
  ProcedureSplash* splash = nullptr;
  ProcedureMenu* menu = nullptr;
};

TEST_F(ProcedureManagerTest, LifecycleRunsInOrderFromInitToDestroy) {
  ASSERT_TRUE(procedures.Initialize<ProcedureLaunch>());
  EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
  procedures.Update(0.1f, 0.1f);  // not started: nothing
  ASSERT_TRUE(procedures.StartProcedure());
  launch->onUpdate = [](Recorder& self) { self.Change<ProcedureSplash>(); };
  // launch updates, then the change in its hook runs launch.leave and splash.enter within this
  // same call. splash gets its first update only from the next one, so its time is 0.25, without
  // the 0.1 spent here.
  procedures.Update(0.1f, 0.1f);
  procedures.Update(0.25f, 0.1f);
  EXPECT_EQ(procedures.CurrentProcedure(), splash);
  EXPECT_FLOAT_EQ(splash->lastDt, 0.25f);
  EXPECT_FLOAT_EQ(procedures.CurrentProcedureTime(), 0.25f);
  procedures.Shutdown();
  EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"launch.init", "splash.init", "menu.init", "launch.enter",
                                           "launch.update", "launch.leave", "splash.enter", "splash.update",
                                           "splash.leave(shutdown)", "launch.destroy", "splash.destroy",
                                           "menu.destroy"}));
}

TEST_F(ProcedureManagerTest, ChangeFromEnterChainsAtOnce) {
  Start();
  splash->onEnter = [](Recorder& self) { self.Change<ProcedureMenu>(); };
  // Returns true for the step to splash even though splash's enter hook has already moved on to
  // menu by then.
  EXPECT_TRUE(procedures.ChangeProcedure<ProcedureSplash>());
  EXPECT_EQ(procedures.CurrentProcedure(), menu);
  EXPECT_EQ(log, (std::vector<std::string>{"launch.leave", "splash.enter", "splash.leave", "menu.enter"}));
}

TEST_F(ProcedureManagerTest, UnknownClassIsReportedAndChangesNothing) {
  TestLogSink sink;
  ProcedureManager empty;
  EXPECT_FALSE(empty.Initialize<ProcedureLaunch>());
  EXPECT_TRUE(sink.Contains(
      LogLevel::Error, "Can not find procedure type 'Framework::(anonymous namespace)::ProcedureLaunch'."));

  Start();
  launch->onUpdate = [](Recorder& self) { self.Change<ProcedureNeverRegistered>(); };
  procedures.Update(0.1f, 0.1f);
  EXPECT_EQ(procedures.CurrentProcedure(), launch);
  EXPECT_EQ(log, (std::vector<std::string>{"launch.update"}));
  // One error comes from the empty manager and one from the refused change, which left launch
  // current without a leave line.
  EXPECT_EQ(sink.Count(LogLevel::Error), 2u);
  EXPECT_FALSE(procedures.HasProcedure<ProcedureNeverRegistered>());
  EXPECT_EQ(procedures.GetProcedure<ProcedureMenu>(), menu);
}

TEST_F(ProcedureManagerTest, VariablesAreSharedAndOutliveProcedures) {
  Start();
  launch->SetData("NextSceneId", 3);
  launch->Change<ProcedureMenu>();
  EXPECT_TRUE(menu->HasData("NextSceneId"));
  EXPECT_EQ(menu->GetData("NextSceneId"), 3);
  procedures.SetData("NextSceneId", 1);
  EXPECT_EQ(menu->GetData("NextSceneId"), 1);

  TestLogSink sink;
  // An unset variable reads as 0 and leaves a warning, so a caller that must tell 0 from missing
  // has to ask HasData first.
  EXPECT_EQ(menu->GetData("Missing"), 0);
  EXPECT_TRUE(sink.Contains(LogLevel::Warning, "Procedure variable 'Missing' is not set."));
  EXPECT_TRUE(procedures.RemoveData("NextSceneId"));
  EXPECT_FALSE(procedures.HasData("NextSceneId"));
}

TEST_F(ProcedureManagerTest, StartWithAnotherClassAndRegisterLate) {
  ASSERT_TRUE(procedures.Initialize<ProcedureLaunch>());
  ASSERT_TRUE(procedures.StartProcedure<ProcedureMenu>());
  EXPECT_EQ(procedures.CurrentProcedure(), menu);
  auto& late = procedures.AddProcedure(std::make_unique<ProcedureNeverRegistered>("late", log));
  // The manager is already initialized, so a late procedure gets its init hook inside
  // AddProcedure.
  EXPECT_EQ(log.back(), "late.init");
  EXPECT_TRUE(procedures.ChangeProcedure<ProcedureNeverRegistered>());
  EXPECT_EQ(procedures.CurrentProcedure(), &late);
  EXPECT_EQ(late.Name(), "Framework::(anonymous namespace)::ProcedureNeverRegistered");
}

TEST_F(ProcedureManagerTest, MisuseIsABug) {
  EXPECT_THROW(procedures.StartProcedure(), std::logic_error);  // not initialized
  Start();
  EXPECT_THROW(procedures.StartProcedure(), std::logic_error);      // already running
  EXPECT_THROW(splash->Change<ProcedureMenu>(), std::logic_error);  // not the current one
  // Registration goes by class: another ProcedureMenu is refused although its name "again" is new.
  EXPECT_THROW(procedures.AddProcedure(std::make_unique<ProcedureMenu>("again", log)), std::logic_error);
  EXPECT_EQ(procedures.CurrentProcedure(), launch);
}

}  // namespace
}  // namespace Framework
