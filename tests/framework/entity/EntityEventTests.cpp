/*
 * Checks how the entity manager announces finished and failed shows through an event pool. Entity
 * hooks and the ShowListener write into one shared log, so a single comparison fixes both what was
 * told and when. A test calls Listen if it wants the events heard, asks for shows, and then runs
 * Frame, in which the requests are carried out. The global log pointer must be set before the
 * first frame and stay set until the manager has shut down.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/entity/EntityManager.h"
#include "framework/entity/EntityTestKit.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* Body = "Entities/Body.template";

// Writes what each show event told into the hook log, so that its place among the hooks shows.
class ShowListener {
 public:
  // The cast is unchecked and holds because Listen subscribes this method under the matching event
  // id. Whether the entity is available is noted at the moment of the event, not afterwards.
  void OnSuccess(const void* sender, const GameEventArgs& e) {
    const auto& args = static_cast<const ShowEntitySuccessEventArgs&>(e);
    Testing::g_HookLog->push_back("success " + std::to_string(args.Entity->GetId()) + " " +
                                  args.EntityLogicTypeName + " " + Testing::Describe(args.UserData) +
                                  (args.Entity->IsAvailable() ? " shown" : " hidden"));
    lastSender = sender;
    // The hide comes after the entity has been described, and is asked for while the manager is
    // still inside its Update.
    if (hideWhatIsShown) manager->HideEntity(args.Entity->GetId());
  }
  // A failed show has no entity to ask, so the whole line is built from the values the event
  // carries.
  void OnFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const ShowEntityFailureEventArgs&>(e);
    Testing::g_HookLog->push_back("failure " + std::to_string(args.EntityId) + " " +
                                  args.EntityLogicTypeName + " " + args.EntityAssetName + " " +
                                  args.EntityGroupName + " " + Testing::Describe(args.UserData) + ": " +
                                  args.ErrorMessage);
  }

  EntityManager* manager = nullptr;
  const void* lastSender = nullptr;
  bool hideWhatIsShown = false;
};

class EntityEvents : public ::testing::Test {
 protected:
  EntityEvents() {
    Testing::g_HookLog = &log;
    // The instantiator below ignores the text, so the file just has to exist under this path.
    reader.files[Body] = "{}";
    manager.SetInstantiator(
        [](std::string_view, std::string_view, Engine::Object& parent, std::string*) -> Engine::Object* {
          return &parent.GetWorld().CreateObject("Body", &parent);
        });
    manager.RegisterLogic<Testing::ProbeLogic>("Probe");
    manager.AddEntityGroup("Monster");
    listener.manager = &manager;
  }
  ~EntityEvents() override {
    // Entities still shown run their hide hook during Shutdown and write to the log, so the
    // pointer is cleared after it.
    manager.Shutdown();
    Testing::g_HookLog = nullptr;
  }
  // Not part of the constructor, so that a test can leave the events unheard.
  void Listen() {
    events.Subscribe(ShowEntitySuccessEventArgs::EventId, &listener, &ShowListener::OnSuccess);
    events.Subscribe(ShowEntityFailureEventArgs::EventId, &listener, &ShowListener::OnFailure);
  }
  void Frame() { manager.Update(0.02f, 0.02f); }

  // Members are destroyed in reverse order. The log, world, reader and event pool stand before the
  // manager that uses them, and so outlive it.
  Strings log;
  TestLogSink sink;
  Engine::World world;
  Testing::MemoryAssetReader reader;
  EventPool events;
  EntityManager manager{world, reader, &events};
  ShowListener listener;
};

TEST_F(EntityEvents, ASuccessIsAnnouncedRightAfterTheShowHookWhileTheEntityIsShown) {
  Listen();
  manager.ShowEntity(-1, "Probe", Body, "Monster", 0, 7);
  Frame();
  // The event falls between the show hook and the first update, all in one frame.
  EXPECT_EQ(log, (Strings{"-1 init 7", "-1 show 7", "success -1 Probe 7 shown", "-1 update"}));
  EXPECT_EQ(listener.lastSender, &manager);
  EXPECT_EQ(events.QueuedCount(), 0u) << "delivered at once, not queued";
}

TEST_F(EntityEvents, AFailureCarriesTheWholeRequest) {
  Listen();
  // No logic is registered as "Ghost", so no hook runs and the failure is the sole entry in the
  // log.
  manager.ShowEntity(-9, "Ghost", Body, "Monster", 0, 5);
  Frame();
  EXPECT_EQ(log, (Strings{"failure -9 Ghost Entities/Body.template Monster 5: Entity logic class 'Ghost' is "
                          "not registered."}));
  EXPECT_EQ(sink.Count(LogLevel::Warning), 0u) << "a heard failure is the listener's to report";
}

TEST_F(EntityEvents, AFailureNobodyHearsIsLoggedAndTheManagerGoesOn) {
  manager.ShowEntity(-9, "Ghost", Body, "Monster");
  // Asked for after the bad request and due in the same frame, this show proves that one failure
  // does not stop the rest.
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  Frame();
  EXPECT_TRUE(sink.Contains(LogLevel::Warning,
                            "Show entity '-9' failed: Entity logic class 'Ghost' is not registered."));
  EXPECT_TRUE(manager.HasEntity(-1));
}

TEST_F(EntityEvents, AHandlerHidingTheEntityItWasToldAboutWaitsForTheEndOfTheUpdate) {
  Listen();
  listener.hideWhatIsShown = true;
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  Frame();
  // The entity still gets its update in this frame, and the hide hook follows it. Removing the
  // entity at once would disturb the Update that is still running.
  EXPECT_EQ(log, (Strings{"-1 init -", "-1 show -", "success -1 Probe - shown", "-1 update", "-1 hide -"}));
  EXPECT_FALSE(manager.HasEntity(-1));

  // The instance goes back to the pool and serves the next show.
  listener.hideWhatIsShown = false;
  manager.ShowEntity(-2, "Probe", Body, "Monster");
  Frame();
  EXPECT_TRUE(manager.HasEntity(-2));
  // A newly built instance would make the count 2.
  EXPECT_EQ(manager.GetEntityGroup("Monster")->InstanceCount(), 1u);
}

}  // namespace
}  // namespace Framework
