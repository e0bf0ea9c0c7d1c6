#include "PhysicsFixture.h"

namespace Engine {
namespace {

using Strings = std::vector<std::string>;

// A trigger zone on "Default" and a kinematic player sphere that walks through it.
class Triggers : public PhysicsFixture {
 protected:
  void SetUp() override {
    zone = &Sphere("zone", {0, 0, 0}, 1.0f, "Default", true);
    zone->GetObject().AddComponent<TriggerLog>(log);
    player = &Sphere("player", {5, 0, 0}, 0.5f, "Player");
    player->GetObject().AddComponent<Rigidbody>().SetKinematic(true);
    player->GetObject().AddComponent<TriggerLog>(log);
  }
  void PlaceAndStep(const Vec3& position, int steps = 1) {
    player->GetTransform().SetPosition(position);
    Steps(steps);
  }

  std::vector<std::string> log;
  SphereCollider* zone = nullptr;
  SphereCollider* player = nullptr;
};

TEST_F(Triggers, EnterAndExitReachBothObjectsOnceWithTheOtherCollider) {
  Collider* seenByZone = nullptr;
  struct Catch : Behaviour {
    explicit Catch(Collider*& seen) : m_Seen(seen) {}
    void OnTriggerEnter(Collider& other) override { m_Seen = &other; }
    Collider*& m_Seen;
  };
  zone->GetObject().AddComponent<Catch>(seenByZone);

  Steps(2);
  EXPECT_TRUE(log.empty());
  PlaceAndStep({1.2f, 0, 0}, 3);  // overlapping for three steps
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone"}));
  EXPECT_EQ(seenByZone, player);
  PlaceAndStep({3, 0, 0}, 2);
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone", "zone.exit:player", "player.exit:zone"}));
}

TEST_F(Triggers, NeedABodyOrControllerOnOneSide) {
  auto& rock = Sphere("rock", {0, 0.5f, 0}, 0.5f);  // static, inside the zone
  rock.GetObject().AddComponent<TriggerLog>(log);
  Steps(2);
  EXPECT_TRUE(log.empty());

  // A controller counts as a body.
  auto& walker = Make("walker", {0, -0.5f, 0}, "Player").AddComponent<CharacterController>();
  walker.SetHeight(1.0f);
  Steps(1);
  EXPECT_EQ(log, (Strings{"zone.enter:walker"}));
  EXPECT_EQ(physics.TriggerPairCount(), 1u);
}

TEST_F(Triggers, PairsFollowTheTriggerFlagAndOutliveLayerChanges) {
  zone->SetTrigger(false);
  PlaceAndStep({1.2f, 0, 0});
  EXPECT_TRUE(log.empty());  // two solids never pair
  zone->SetTrigger(true);
  Steps(1);
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone"}));
  log.clear();
  // Triggers pair across every layer: moving both elsewhere keeps the same pair.
  zone->GetObject().SetLayer(Layers::NameToLayer("Monster"));
  player->GetObject().SetLayer(Layers::NameToLayer("FreeMan"));
  Steps(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(physics.TriggerPairCount(), 1u);
  zone->SetTrigger(false);
  Steps(1);
  EXPECT_EQ(log, (Strings{"zone.exit:player", "player.exit:zone"}));
}

TEST_F(Triggers, PairsFollowCollidersThatMoveAcrossCells) {
  auto& far = Sphere("farZone", {60, 0, 0}, 1.0f, "Default", true);
  far.GetObject().AddComponent<TriggerLog>(log);
  PlaceAndStep({0.5f, 0, 0});
  PlaceAndStep({60.5f, 0, 0});
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone", "zone.exit:player", "player.exit:zone",
                          "farZone.enter:player", "player.enter:farZone"}));
}

TEST_F(Triggers, DisablingOrDestroyingAColliderDropsItsPairsWithoutExit) {
  PlaceAndStep({0.5f, 0, 0});
  log.clear();
  player->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(physics.TriggerPairCount(), 0u);
  player->SetEnabled(true);  // a fresh pair: enter again
  Steps(1);
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone"}));

  log.clear();
  world.DestroyImmediate(zone->GetObject());
  Steps(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

TEST_F(Triggers, ADestroyRequestEndsThePairWithExitsWhileTheObjectStillExists) {
  PlaceAndStep({0.5f, 0, 0});
  log.clear();
  struct Doom : Behaviour {
    void Update() override { GetWorld().Destroy(GetObject()); }
  };
  zone->GetObject().AddComponent<Doom>();
  Steps(1);  // Update requests the destruction; the next step sees it
  Steps(1);
  EXPECT_EQ(log, (Strings{"player.exit:zone"}));
}

TEST_F(Triggers, CallbacksRunAtTheEndOfTheFrameAfterEveryUpdate) {
  struct Peek : Behaviour {
    explicit Peek(std::vector<std::string>& log) : m_Log(log) {}
    void Update() override { seenInUpdate = m_Log.size(); }
    std::vector<std::string>& m_Log;
    std::size_t seenInUpdate = 99;
  };
  auto& peek = zone->GetObject().AddComponent<Peek>(log);
  PlaceAndStep({0.5f, 0, 0});
  EXPECT_EQ(peek.seenInUpdate, 0u);  // the step found the pair; nobody was told yet
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Triggers, SeveralStepsInOneFrameDeliverEnterThenExitInOrder) {
  player->GetObject().GetComponent<Rigidbody>()->SetKinematic(false);
  auto& body = *player->GetObject().GetComponent<Rigidbody>();
  body.SetUseGravity(false);
  player->GetTransform().SetPosition({-1.6f, 0, 0});
  body.SetVelocity({50, 0, 0});  // 1 m per step: inside for three steps, out on the fourth
  world.Step(0.08f);
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone", "zone.exit:player", "player.exit:zone"}));
  EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

TEST_F(Triggers, AZoneThatDestroysItselfOnEnterStillSendsTheExitToTheOtherSide) {
  struct EatenOnContact : Behaviour {
    void OnTriggerEnter(Collider&) override { GetWorld().Destroy(GetObject()); }
  };
  zone->GetObject().AddComponent<EatenOnContact>();
  PlaceAndStep({0.5f, 0, 0});
  // The zone's log ran before it asked to go; after that it takes no part.
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone", "player.exit:zone"}));
  EXPECT_EQ(physics.TriggerPairCount(), 0u);
  Steps(2);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Triggers, ACreaturesOwnZonesNeverReportTheCreature) {
  auto& walker = Make("walker", {10, 0, 0}, "Player").AddComponent<CharacterController>();
  walker.GetObject().AddComponent<TriggerLog>(log);
  auto& reach = Make("reach", {10, 0, 0}, "Player");
  reach.GetTransform().SetParent(&walker.GetTransform());
  reach.AddComponent<SphereCollider>().SetTrigger(true);
  reach.AddComponent<TriggerLog>(log);
  Steps(1);
  walker.Move({0, 0, 0.2f});
  Steps(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, AnItemThatComesToRestAndTurnsIntoAZoneReportsThePlayer) {
  // A pickup falls as a solid body, rests, then becomes a kinematic trigger zone.
  Box("ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& item = Sphere("item", {10, 2, 0}, 0.5f, "CollectionItem");
  item.GetObject().AddComponent<TriggerLog>(log);
  auto& body = item.GetObject().AddComponent<Rigidbody>();
  Steps(100);
  ASSERT_NEAR(item.GetTransform().GetPosition().y, 0.5f, 0.01f);
  body.SetKinematic(true);
  item.SetTrigger(true);
  auto& walker = Make("walker", {13, 1, 0}, "Player").AddComponent<CharacterController>();
  walker.GetObject().AddComponent<TriggerLog>(log);
  Steps(1);
  EXPECT_EQ(log, (Strings{"item.enter:ground"}));  // it still touches what it rests on
  log.clear();
  walker.Move({-2.2f, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Strings{"item.enter:walker", "walker.enter:item"}));
  EXPECT_NEAR(walker.GetTransform().GetPosition().x, 10.8f, 1e-3f);  // a zone blocks nothing
}

TEST_F(Triggers, AnEventOfAColliderDroppedBetweenStepsNeverReachesTheNextOwnerOfItsSlot) {
  // Between the two steps of one frame a routine switches the player off; later in the frame a
  // far-away newcomer is switched on and may take the player's place in the world's tables.
  auto& newcomer = Sphere("newcomer", {50, 0, 0}, 0.5f);
  newcomer.GetObject().AddComponent<TriggerLog>(log);
  newcomer.SetEnabled(false);
  struct Stage : Behaviour {
    Collider* late = nullptr;
    void Update() override {
      if (late != nullptr) late->SetEnabled(true);
      late = nullptr;
    }
  };
  auto& stage = zone->GetObject().AddComponent<Stage>();
  Steps(1);  // the stage starts
  stage.late = &newcomer;
  auto routine = [](Collider& player) -> Routine {
    co_await FixedStep{};
    co_await FixedStep{};
    player.SetEnabled(false);
  };
  stage.StartRoutine(routine(*player));
  player->GetTransform().SetPosition({0.5f, 0, 0});
  world.Step(0.04f);  // two steps: the first finds the pair, the player is gone before the second
  EXPECT_TRUE(log.empty());
  Steps(2);
  EXPECT_TRUE(log.empty());
}

// Disables the other collider and enables a third in the middle of the calls.
class Meddler : public Behaviour {
 public:
  Meddler(std::vector<std::string>& log, Collider& late) : m_Log(log), m_Late(late) {}
  void OnTriggerEnter(Collider& other) override {
    m_Log.push_back("meddler.enter:" + other.GetObject().GetName());
    other.SetEnabled(false);
    m_Late.SetEnabled(true);
    // Queries stay safe inside the calls; the late collider is not registered yet.
    m_Found = GetWorld().GetSystem<PhysicsWorld>().OverlapSphere({0, 0, 0}, 5.0f).size();
  }
  std::size_t m_Found = 0;

 private:
  std::vector<std::string>& m_Log;
  Collider& m_Late;
};

TEST_F(Triggers, ChangesMadeInsideTheCallsAreSafeAndJoinAfterThem) {
  auto& late = Sphere("late", {0, 0, 0}, 0.5f);
  late.GetObject().AddComponent<Rigidbody>().SetKinematic(true);
  late.SetEnabled(false);
  auto& meddler = zone->GetObject().AddComponent<Meddler>(log, late);
  PlaceAndStep({0.5f, 0, 0});
  // The zone's TriggerLog ran first, then the meddler cut the pair: the player hears nothing.
  EXPECT_EQ(log, (Strings{"zone.enter:player", "meddler.enter:player"}));
  EXPECT_EQ(meddler.m_Found, 1u);  // only the zone itself
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (Strings{"zone.enter:late", "meddler.enter:late"}));
}

TEST_F(Triggers, TwoTriggersPairOnceAndPartsOfOneBodyNever) {
  player->SetTrigger(true);
  auto& part = Make("part", {0, 0, 0}, "Player");
  part.GetTransform().SetParent(&player->GetTransform(), false);
  part.AddComponent<SphereCollider>().SetTrigger(true);
  part.AddComponent<TriggerLog>(log);
  PlaceAndStep({0.5f, 0, 0});
  EXPECT_EQ(log, (Strings{"zone.enter:player", "player.enter:zone", "zone.enter:part", "part.enter:zone"}));
  EXPECT_EQ(physics.TriggerPairCount(), 2u);
}

}  // namespace
}  // namespace Engine
