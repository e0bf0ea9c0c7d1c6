/*
 * Walks an entity through its life under the manager: requested, loaded, shown, updated, attached,
 * hidden, pooled and destroyed. ShowEntity only files a request; the next Update completes it and
 * calls the success or failure handler, so the tests run Frame before they look at the outcome.
 * The fixture records hooks in one list and handler calls in two others, and most checks compare
 * these lists in order. Log messages are caught by a sink and checked by their full text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "framework/entity/EntityManager.h"
#include "framework/entity/EntityTestKit.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

using Testing::g_HookLog;
using Testing::ProbeLogic;
using Strings = std::vector<std::string>;

constexpr const char* Body = "Entities/Body.template";

class EntityManagerTest : public ::testing::Test {
 protected:
  // Nothing can be shown until the instantiator, the logic classes and a group are in place, so
  // all of them are set up here for every test.
  EntityManagerTest() {
    g_HookLog = &log;
    // The child node "Mount" gives the attach test a named place to hang an entity on.
    reader.files[Body] = R"({ "name": "Body", "children": [ { "name": "Mount" } ] })";
    // The JSON breaks off after the key. Reading the file works and building from it fails, which
    // sets this case apart from a missing file.
    reader.files["Entities/Broken.template"] = R"({ "name": )";
    manager.SetInstantiator([](std::string_view, std::string_view text, Engine::Object& parent,
                               std::string* error) -> Engine::Object* {
      // With the last argument false the parser does not throw on bad text but returns a discarded
      // value, which is tested next.
      auto json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_discarded()) {
        *error = "malformed JSON";
        // Null reports the failure, and the text in error becomes the end of the message given to
        // the failure handler.
        return nullptr;
      }
      Engine::Object& root = parent.GetWorld().CreateObject(json.value("name", "Root"), &parent);
      // Children are built one level deep; a template nested further would lose its lower levels
      // here.
      for (const auto& child : json.value("children", nlohmann::json::array())) {
        parent.GetWorld().CreateObject(child.value("name", "Child"), &root);
      }
      return &root;
    });
    manager.RegisterLogic<ProbeLogic>("Probe");
    manager.RegisterLogic<Testing::OtherLogic>("Other");
    manager.SetShowEntitySuccessHandler([this](const ShowEntitySuccessInfo& info) {
      successes.push_back(std::to_string(info.entity->GetId()) + " " + Testing::Describe(info.userData));
    });
    manager.SetShowEntityFailureHandler([this](const ShowEntityFailureInfo& info) {
      failures.push_back(std::to_string(info.entityId) + " " + info.entityAssetName + " " +
                         info.entityGroupName + " " + Testing::Describe(info.userData) + ": " +
                         info.errorMessage);
    });
    // This is a static member shared by the tests, so it must point at the new manager before an
    // entity is shown.
    ProbeLogic::s_Manager = &manager;
    EXPECT_TRUE(manager.AddEntityGroup("Monster"));
  }
  ~EntityManagerTest() override {
    // Hide hooks still run in here and write to the log, so it comes before the pointer is
    // cleared.
    manager.Shutdown();
    g_HookLog = nullptr;
  }

  void Frame() { manager.Update(0.02f, 0.02f); }
  // The entity must be shown and must carry the Probe logic, since neither the pointer nor the
  // cast is checked.
  ProbeLogic& Logic(int id) { return static_cast<ProbeLogic&>(manager.GetEntity(id)->GetLogic()); }

  Strings log;
  Strings successes;
  Strings failures;
  TestLogSink sink;
  Engine::World world;
  Testing::MemoryAssetReader reader;
  // No event pool is passed, so results are heard through the two handlers set in the constructor.
  // The manager keeps to the world and reader declared above it, which are destroyed after it.
  EntityManager manager{world, reader};
};

TEST_F(EntityManagerTest, ShowCompletesOnTheNextUpdateWithTheUserData) {
  manager.ShowEntity(-1, "Probe", Body, "Monster", 0, 7);
  // Between the request and the next Update the id counts as loading and not as present, and no
  // hook has run yet.
  EXPECT_TRUE(manager.IsLoadingEntity(-1));
  EXPECT_FALSE(manager.HasEntity(-1));
  EXPECT_TRUE(log.empty());

  Frame();
  EXPECT_FALSE(manager.IsLoadingEntity(-1));
  ASSERT_TRUE(manager.HasEntity(-1));
  Entity& entity = *manager.GetEntity(-1);
  EXPECT_EQ(entity.GetEntityAssetName(), Body);
  EXPECT_EQ(entity.GetLogicTypeName(), "Probe");
  EXPECT_EQ(entity.GetEntityGroup().GetName(), "Monster");
  EXPECT_TRUE(entity.IsAvailable());
  EXPECT_TRUE(entity.GetLogic().IsVisible());
  // A shown entity hangs under the root object of its group as long as it is not attached to
  // another entity.
  EXPECT_EQ(entity.GetObject().GetTransform().GetParent(), &entity.GetEntityGroup().GetRoot().GetTransform());
  EXPECT_EQ(log, (Strings{"-1 init 7", "-1 show 7", "-1 update"}));
  EXPECT_EQ(successes, (Strings{"-1 7"}));
  EXPECT_EQ(manager.GetEntityGroup("Monster")->EntityCount(), 1u);
  EXPECT_EQ(manager.GetEntities(Body), (std::vector<Entity*>{&entity}));
}

TEST_F(EntityManagerTest, ADataRecordGivenWithoutAPriorityIsTheUserData) {
  struct Record {
    int typeId = 0;
  };
  auto record = std::make_shared<Record>(Record{24});
  Record plain{13};
  std::vector<const Record*> told;
  // Replaces the fixture's handler, so successes stays empty in this test.
  manager.SetShowEntitySuccessHandler([&](const ShowEntitySuccessInfo& info) {
    // The pointer form of any_cast gives null on another type instead of throwing, so both kinds
    // of record can be tried in turn. It also matches exact types: a shared_ptr is not found as a
    // plain pointer.
    if (const auto* shared = std::any_cast<std::shared_ptr<Record>>(&info.userData))
      told.push_back(shared->get());
    if (const auto* pointer = std::any_cast<Record*>(&info.userData)) told.push_back(*pointer);
  });
  manager.ShowEntity(-1, "Probe", Body, "Monster", record);
  manager.ShowEntity(-2, "Probe", Body, "Monster", &plain);
  Frame();
  EXPECT_EQ(told, (std::vector<const Record*>{record.get(), &plain}));
  // told holds raw pointers and adds nothing to the count. A result of 2 would mean that the
  // finished request still keeps its user data.
  EXPECT_EQ(record.use_count(), 1) << "once shown, only what the logic keeps holds the record";
}

TEST_F(EntityManagerTest, HiddenInstanceIsReusedAndInitRunsOncePerInstance) {
  manager.ShowEntity(-1, "Probe", Body, "Monster", 0, 1);
  Frame();
  std::uint64_t firstObject = manager.GetEntity(-1)->GetObject().GetInstanceId();
  // Outside an Update the hide takes effect at once, as the next checks show without another
  // frame.
  manager.HideEntity(-1, 2);
  EXPECT_FALSE(manager.HasEntity(-1));
  EntityGroup& group = *manager.GetEntityGroup("Monster");
  EXPECT_EQ(group.PooledCount(), 1u);
  EXPECT_EQ(group.EntityCount(), 0u);

  manager.ShowEntity(-2, "Probe", Body, "Monster", 0, 3);
  Frame();
  ASSERT_TRUE(manager.HasEntity(-2));
  EXPECT_EQ(manager.GetEntity(-2)->GetObject().GetInstanceId(), firstObject);
  // The reuse spares the second file read as well as the second build.
  EXPECT_EQ(reader.reads, 1);
  EXPECT_EQ(group.InstanceCount(), 1u);
  // There is no "-2 init 3". A logic class must set up per-show state in its show hook, because
  // init runs with the first entity that uses the instance.
  EXPECT_EQ(log, (Strings{"-1 init 1", "-1 show 1", "-1 update", "-1 hide 2", "-2 show 3", "-2 update"}));

  // Another logic class on the same asset gets an instance of its own.
  manager.HideEntity(-2);
  manager.ShowEntity(-3, "Other", Body, "Monster");
  Frame();
  EXPECT_NE(manager.GetEntity(-3)->GetObject().GetInstanceId(), firstObject);
  // The Probe instance stays in the pool beside the new one, hence 2.
  EXPECT_EQ(group.InstanceCount(), 2u);
}

TEST_F(EntityManagerTest, HiddenInstancesAreInactiveUnderTheirGroup) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  Frame();
  // The reference stays usable after the hide because the object is pooled and not destroyed.
  Engine::Object& object = manager.GetEntity(-1)->GetObject();
  manager.HideEntity(-1);
  EXPECT_FALSE(object.IsActiveSelf());
  EXPECT_EQ(object.GetTransform().GetParent(), &manager.GetEntityGroup("Monster")->GetRoot().GetTransform());
  Frame();
  EXPECT_EQ(log.back(), "-1 hide -");  // no update while hidden
}

TEST_F(EntityManagerTest, FailedShowsReportWhatFailedWithTheUserData) {
  struct Case {
    const char* logic;
    const char* asset;
    const char* group;
    const char* message;
  };
  // The cases fail at successive points: finding the logic, finding the group, reading the file
  // and building the objects.
  const Case cases[] = {
      {"Ghost", Body, "Monster", "Entity logic class 'Ghost' is not registered."},
      {"Probe", Body, "Nowhere", "Entity group 'Nowhere' does not exist."},
      {"Probe", "Entities/Missing.template", "Monster",
       "Can not load entity asset 'Entities/Missing.template': no such file"},
      {"Probe", "Entities/Broken.template", "Monster",
       "Can not build entity asset 'Entities/Broken.template': malformed JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    failures.clear();
    // The same id is used for each case, which works only because a failed show frees its id.
    manager.ShowEntity(-9, c.logic, c.asset, c.group, 0, 5);
    Frame();
    EXPECT_FALSE(manager.HasEntity(-9));
    EXPECT_FALSE(manager.IsLoadingEntity(-9));
    EXPECT_EQ(failures, (Strings{"-9 " + std::string(c.asset) + " " + c.group + " 5: " + c.message}));
  }
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(EntityManagerTest, HidingALoadingEntityCancelsItsShow) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  manager.HideEntity(-1);
  EXPECT_FALSE(manager.IsLoadingEntity(-1));
  Frame();
  EXPECT_FALSE(manager.HasEntity(-1));
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());

  // The id is free again, and the cancelled request does not come back with it.
  manager.ShowEntity(-1, "Probe", Body, "Monster", 0, 2);
  Frame();
  // If the cancelled request had survived, its entry "-1 -" would be in the list too.
  EXPECT_EQ(successes, (Strings{"-1 2"}));
}

TEST_F(EntityManagerTest, DuplicateIdsAndUnknownIdsAreLoggedErrors) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  // The first request is still loading here. After the frame the same call meets a shown entity
  // and gets a different message.
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "Can not show entity '-1' ('Entities/Body.template'): an entity with this id is "
                            "already loading."));
  Frame();
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "Can not show entity '-1' ('Entities/Body.template'): an entity with this id is "
                            "already shown."));
  Frame();
  // Neither refused request may complete later or disturb the first one.
  EXPECT_EQ(successes.size(), 1u);

  manager.HideEntity(-42);
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "Can not hide entity '-42': it is neither shown nor loading."));
  // Hiding an unknown id must leave the shown entity alone.
  EXPECT_TRUE(manager.HasEntity(-1));
}

TEST_F(EntityManagerTest, HideAllLoadedAndLoading) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  manager.ShowEntity(-2, "Probe", Body, "Monster");
  Frame();
  manager.ShowEntity(-3, "Probe", Body, "Monster");
  // The user data 4 is handed to the hide hook of each entity. Number -3 is still loading, is not
  // touched by this call, and needs the next one.
  manager.HideAllLoadedEntities(4);
  manager.HideAllLoadingEntities();
  EXPECT_EQ(manager.EntityCount(), 0u);
  EXPECT_EQ(manager.LoadingEntityCount(), 0u);
  // The extra frame would let -3 appear if its request had merely been put off.
  Frame();
  EXPECT_EQ(manager.EntityCount(), 0u);
  EXPECT_EQ(successes, (Strings{"-1 -", "-2 -"}));
  // Counting the two entries leaves open which of the entities is hidden first.
  EXPECT_EQ(std::count(log.begin(), log.end(), "-1 hide 4") + std::count(log.begin(), log.end(), "-2 hide 4"),
            2);
}

TEST_F(EntityManagerTest, HidesDuringTheUpdateWalkWaitForItsEnd) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  manager.ShowEntity(-2, "Probe", Body, "Monster");
  Frame();
  // From inside its own update -1 will ask for the hide of -2, which the walk has yet to reach.
  Logic(-1).hideOnUpdate = -2;
  log.clear();
  Frame();
  // -2 is still updated in the frame -1 asked for its hide; the hide comes after the walk.
  EXPECT_EQ(log, (Strings{"-1 update", "-2 update", "-2 hide -"}));
  EXPECT_FALSE(manager.HasEntity(-2));
}

TEST_F(EntityManagerTest, ShowsAskedForByAShowCompleteAFrameLater) {
  // This handler runs inside Update, so the new request arrives while the manager is working
  // through the old ones. Taking it up a frame later keeps a chain of such requests from running
  // on within a single Update.
  manager.SetShowEntitySuccessHandler([this](const ShowEntitySuccessInfo& info) {
    if (info.entity->GetId() == -1) manager.ShowEntity(-2, "Probe", Body, "Monster");
  });
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  Frame();
  EXPECT_TRUE(manager.IsLoadingEntity(-2));
  Frame();
  EXPECT_TRUE(manager.HasEntity(-2));
}

TEST_F(EntityManagerTest, HigherPriorityCompletesFirst) {
  manager.ShowEntity(-1, "Probe", Body, "Monster", 0);
  manager.ShowEntity(-2, "Probe", Body, "Monster", 5);
  manager.ShowEntity(-3, "Probe", Body, "Monster", 0);
  Frame();
  // The priority 5 request overtakes the earlier one, while the two with priority 0 keep the order
  // in which they were asked for.
  EXPECT_EQ(successes, (Strings{"-2 -", "-1 -", "-3 -"}));
}

TEST_F(EntityManagerTest, AttachAndDetachCallBothSidesAndHidingTheParentHidesTheChild) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  manager.ShowEntity(-2, "Probe", Body, "Monster");
  Frame();
  log.clear();
  Entity& parent = *manager.GetEntity(-1);
  Entity& child = *manager.GetEntity(-2);
  child.GetObject().GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

  manager.AttachEntity(-2, -1, "Mount");
  // The child's hook runs before the parent's, and the same holds for detaching below.
  EXPECT_EQ(log, (Strings{"-2 attach-to -1 at Mount", "-1 attached -2 at Mount"}));
  EXPECT_EQ(child.GetParentEntity(), &parent);
  EXPECT_EQ(child.GetObject().GetTransform().GetParent()->GetObject().GetName(), "Mount");
  // The child keeps the position set before the attach, though its transform now has another
  // parent.
  EXPECT_FLOAT_EQ(child.GetObject().GetTransform().GetPosition().y, 2.0f);

  log.clear();
  manager.DetachEntity(-2);
  EXPECT_EQ(log, (Strings{"-2 detach-from -1", "-1 detached -2"}));
  EXPECT_EQ(child.GetParentEntity(), nullptr);
  // Detaching puts the child back under its group's root.
  EXPECT_EQ(child.GetObject().GetTransform().GetParent(), &child.GetEntityGroup().GetRoot().GetTransform());

  // A missing node is just a warning and the attach still happens. The next check needs that: with
  // -2 under -1, attaching -1 to -2 would close a loop.
  manager.AttachEntity(-2, -1, "NoSuchNode");
  EXPECT_TRUE(sink.Contains(LogLevel::Warning,
                            "Entity '-1' has no node 'NoSuchNode'; entity '-2' is attached to its root."));
  manager.AttachEntity(-1, -2);
  EXPECT_TRUE(
      sink.Contains(LogLevel::Error,
                    "Can not attach entity '-1' to entity '-2': the parent is the child or hangs under it."));
  manager.AttachEntity(-2, -7);
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "Can not attach entity '-2' to entity '-7': -7 is not shown."));

  log.clear();
  manager.HideEntity(-1);
  // The child is detached first, then hidden, and the parent goes last, so no hook of the child
  // runs after its parent is hidden.
  EXPECT_EQ(log, (Strings{"-2 detach-from -1", "-1 detached -2", "-2 hide -", "-1 hide -"}));
  EXPECT_FALSE(manager.HasEntity(-2));
}

TEST_F(EntityManagerTest, PoolReleasesExpiredAndSurplusInstances) {
  EntityGroupSettings settings;
  // Frames last 0.02 s, so the pool is not tidied in every frame but after about five.
  settings.instanceAutoReleaseInterval = 0.1f;
  settings.instanceCapacity = 1;
  // Ten seconds is far more than the test runs, so here instances can go only because of the
  // capacity.
  settings.instanceExpireTime = 10.0f;
  manager.AddEntityGroup("Effect", settings);
  EXPECT_FALSE(manager.AddEntityGroup("Effect"));
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "Entity group 'Effect' already exists."));
  for (int id = -1; id >= -3; --id) manager.ShowEntity(id, "Probe", Body, "Effect");
  Frame();
  manager.HideAllLoadedEntities();
  EntityGroup& group = *manager.GetEntityGroup("Effect");
  EXPECT_EQ(group.PooledCount(), 3u);
  // With the frame before the hide, six frames have run, 0.12 s in all, which is past the 0.1 s
  // interval. Three pooled instances then shrink to the capacity of 1.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(group.PooledCount(), 1u);  // beyond the capacity
  EXPECT_EQ(group.InstanceCount(), 1u);
  // This call also takes the instance that the capacity let stay.
  manager.ReleaseUnusedInstances(true);
  EXPECT_EQ(group.InstanceCount(), 0u);
}

TEST_F(EntityManagerTest, AnInstanceDestroyedBehindTheManagersBackIsForgotten) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  Frame();
  // The object is destroyed through the world, without a call to the manager.
  world.Destroy(manager.GetEntity(-1)->GetObject());
  world.Step(0.02f);
  // No manager update has run since the destroy, so the manager does not depend on its own Update
  // to drop the entity.
  EXPECT_FALSE(manager.HasEntity(-1));
  EXPECT_EQ(manager.GetEntityGroup("Monster")->InstanceCount(), 0u);
  EXPECT_TRUE(sink.Contains(
      LogLevel::Warning, "Entity '-1' ('Entities/Body.template') was destroyed outside the entity manager."));
  // A further update must get by without the lost entity; a leftover pointer to it would be used
  // here.
  Frame();
}

TEST_F(EntityManagerTest, ShutdownHidesWithTheShutdownFlag) {
  manager.ShowEntity(-1, "Probe", Body, "Monster");
  Frame();
  // The fixture's destructor calls Shutdown again, so a second call must do no harm. The group can
  // still be asked for afterwards, but its instances are gone.
  manager.Shutdown();
  EXPECT_EQ(log.back(), "-1 hide - shutdown");
  EXPECT_EQ(manager.GetEntityGroup("Monster")->InstanceCount(), 0u);
}

}  // namespace
}  // namespace Framework
