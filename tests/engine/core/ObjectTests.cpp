/*
 * Builds small worlds and checks the life of objects and components: the order of hooks, what
 * activity flags do to them, when destruction takes effect and what the searches return. Most
 * lifecycle tests put a Probe on an object, step the world and compare the shared log with the
 * exact list of hooks. Destroy only marks an object until the step ends, and many cases look at
 * the world between those two moments. Layer numbers and the application's settings are tested at
 * the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Records the hooks it sees, in order, into a shared log.
class Probe : public Behaviour {
 public:
  explicit Probe(std::vector<std::string>& log, std::string name = "p")
      : m_Log(log), m_Name(std::move(name)) {}
  // Each hook writes its name after the probe's own, so a log entry tells both who was called and
  // which hook it was.
  void Awake() override { m_Log.push_back(m_Name + ".awake"); }
  void OnEnable() override { m_Log.push_back(m_Name + ".enable"); }
  void Start() override { m_Log.push_back(m_Name + ".start"); }
  void Update() override { m_Log.push_back(m_Name + ".update"); }
  void LateUpdate() override { m_Log.push_back(m_Name + ".late"); }
  void OnDisable() override { m_Log.push_back(m_Name + ".disable"); }
  void OnDestroy() override { m_Log.push_back(m_Name + ".destroy"); }

 private:
  std::vector<std::string>& m_Log;
  std::string m_Name;
};

// A component without behaviour, used as something to search for.
class Marker : public Component {};

TEST(Object, ActiveInHierarchyFollowsAncestorsAndDrivesEnableHooks) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  Object& root = world.CreateObject("root");
  Object& child = world.CreateObject("child", &root);
  child.AddComponent<Probe>(log, "c");
  // On an active object both hooks run inside AddComponent, without waiting for a step.
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));

  log.clear();
  root.SetActive(false);
  EXPECT_TRUE(child.IsActiveSelf());
  EXPECT_FALSE(child.IsActiveInHierarchy());
  child.SetActive(false);  // no change in effective state: no hook
  // The child's own flag is off by now, so bringing the root back does not enable it. That takes
  // both flags, and the next SetActive(true) supplies the second one.
  root.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable"}));
  child.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST(Object, AwakeWaitsUntilTheObjectIsFirstActive) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  Object& o = world.CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Probe>(log);
  EXPECT_TRUE(log.empty());
  // The first activation makes up for the Awake that was held back. The later ones bring enable
  // alone, because Awake runs once in a component's life.
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable", "p.disable", "p.enable"}));
}

TEST(Object, StartRunsOnceBeforeTheFirstUpdateAndLateUpdateFollows) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  world.CreateObject("o").AddComponent<Probe>(log);
  // Drops the awake and enable entries that came from adding the probe, so the list starts with
  // the first step.
  log.clear();
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.start", "p.update", "p.late", "p.update", "p.late"}));
}

TEST(Object, DisabledBehaviourIsNotUpdatedAndStartsWhenEnabled) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  Probe& probe = world.CreateObject("o").AddComponent<Probe>(log);
  probe.SetEnabled(false);
  log.clear();
  world.Step(0.016f);
  EXPECT_TRUE(log.empty());
  // OnEnable runs inside this call, while Start waits for the next step and comes right before the
  // first Update.
  probe.SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.enable", "p.start", "p.update", "p.late"}));
}

TEST(Object, DestroyIsDeferredToTheEndOfTheFrameAndHidesFromSearches) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent);
  child.AddComponent<Probe>(log, "c");
  log.clear();
  // The request marks the whole tree but calls no hook. Both objects still count and references to
  // them stay usable until the step ends, yet Find already passes over them.
  world.Destroy(parent);
  EXPECT_TRUE(child.IsDestroyRequested());
  EXPECT_EQ(world.Find("child"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 2u);
  EXPECT_TRUE(log.empty());
  world.Step(0.016f);
  EXPECT_EQ(world.ObjectCount(), 0u);
  // Neither start nor update is in the list: a doomed object takes no part in the frame that
  // removes it.
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.destroy"}));
}

// Re-parenting before the end of the frame decides what goes: the doomed tree as it stands then.
TEST(Object, ReparentingDuringTheFrameDecidesWhatADestroyTakes) {
  World world;
  Object& parent = world.CreateObject("parent");
  Object& rescued = world.CreateObject("rescued", &parent);
  Object& grandchild = world.CreateObject("grandchild", &rescued);
  Object& asked = world.CreateObject("asked", &parent);
  Object& shelter = world.CreateObject("shelter");
  Object& joiner = world.CreateObject("joiner", &shelter);
  Object& joinerChild = world.CreateObject("joinerChild", &joiner);

  world.Destroy(asked);   // destroyed in its own right: moving it out does not save it
  world.Destroy(parent);  // takes everything under it at the end of the frame
  rescued.GetTransform().SetParent(&shelter.GetTransform());
  asked.GetTransform().SetParent(&shelter.GetTransform());
  // Moving under a doomed parent dooms the joiner and its child, and an object created there is
  // doomed from the start.
  joiner.GetTransform().SetParent(&parent.GetTransform());
  Object& newborn = world.CreateObject("newborn", &parent);

  // Rescued was marked just through its parent, so moving out from under it clears the mark for it
  // and for its child. Asked had a request of its own, which moves along with it.
  EXPECT_FALSE(rescued.IsDestroyRequested());
  EXPECT_FALSE(grandchild.IsDestroyRequested());
  EXPECT_NE(world.Find("grandchild"), nullptr);
  EXPECT_TRUE(asked.IsDestroyRequested());
  EXPECT_TRUE(joiner.IsDestroyRequested());
  EXPECT_TRUE(joinerChild.IsDestroyRequested());
  EXPECT_TRUE(newborn.IsDestroyRequested());
  EXPECT_EQ(world.Find("joinerChild"), nullptr);

  world.Step(0.016f);
  // Of the eight objects, parent, asked, joiner, joinerChild and newborn go.
  EXPECT_EQ(world.ObjectCount(), 3u);  // shelter, rescued, grandchild
  EXPECT_EQ(world.Find("shelter/rescued/grandchild"), &grandchild);
  // Asked had become a child of shelter as well, so its removal must also take it out of the new
  // parent's list.
  ASSERT_EQ(shelter.GetTransform().GetChildCount(), 1u);
  EXPECT_EQ(shelter.GetTransform().GetChild(0), &rescued.GetTransform());
}

// Many siblings go at once (a pool emptied); the rest keep their order and their parent.
TEST(Object, DestroyingSomeSiblingsKeepsTheOthersInOrder) {
  World world;
  Object& group = world.CreateObject("group");
  std::vector<Object*> members;
  for (int i = 0; i < 8; ++i) members.push_back(&world.CreateObject("m" + std::to_string(i), &group));
  for (int i : {0, 2, 3, 7}) world.Destroy(*members[static_cast<std::size_t>(i)]);
  world.Destroy(*members[2]);  // twice is once
  Object& root = world.CreateObject("root");
  // A doomed root leaves the world's list of roots instead of a parent's child list, which is why
  // one is included here.
  world.Destroy(root);
  world.Step(0.016f);
  std::vector<std::string> left;
  for (const Transform* child : group.GetTransform().GetChildren()) {
    EXPECT_EQ(child->GetParent(), &group.GetTransform());
    left.push_back(child->GetObject().GetName());
  }
  EXPECT_EQ(left, (std::vector<std::string>{"m1", "m4", "m5", "m6"}));
  EXPECT_EQ(world.RootTransforms().size(), 1u);
  // The group and the four members that are left.
  EXPECT_EQ(world.ObjectCount(), 5u);
}

// The owner of services tears the world down early, and takes its system out, maybe mid-frame.
TEST(World, AllObjectsGoAtOnceAndASystemLeavesAfterTheWalkItIsRemovedIn) {
  std::vector<std::string> log;
  World world;
  // An engine system writing to the same log as the probe, so its runs can be counted.
  struct Counter : System {
    std::vector<std::string>* log = nullptr;
    void Update(float) override { log->push_back("system"); }
  };
  struct Remover : Behaviour {
    bool done = false;
    void Update() override {
      // RemoveSystem returns true just once; a second call in the next step would fail the
      // expectation.
      if (done) return;
      EXPECT_TRUE(GetWorld().RemoveSystem<Counter>());
      done = true;
    }
  };
  // The world takes ownership of the system and returns a reference to it, through which the log
  // is set.
  world.AddSystem(std::make_unique<Counter>()).log = &log;
  Object& parent = world.CreateObject("parent");
  world.CreateObject("child", &parent).AddComponent<Probe>(log, "c");
  world.CreateObject("remover").AddComponent<Remover>();
  world.Destroy(parent);  // still pending when everything goes
  log.clear();

  world.Step(0.016f);  // the removal waits for the walk: the system runs once more
  EXPECT_EQ(world.FindSystem<Counter>(), nullptr);
  world.Step(0.016f);
  // Two steps and one entry: the system ran in the frame of its removal and not in the one after.
  EXPECT_EQ(std::count(log.begin(), log.end(), "system"), 1);
  EXPECT_FALSE(world.RemoveSystem<Counter>());

  Object& other = world.CreateObject("other");
  world.CreateObject("grandchild", &world.CreateObject("kid", &other)).AddComponent<Probe>(log, "g");
  world.Destroy(other);
  log.clear();
  // Works at once, without a step. The tree under `other` already had a pending request, and still
  // its probe is disabled and destroyed one time each.
  world.DestroyAllObjects();
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"g.disable", "g.destroy"}));
  world.Step(0.016f);  // the forgotten request refers to nothing
}

TEST(Object, DestroyDuringUpdateDoesNotDisturbTheWalk) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  struct Killer : Behaviour {
    Object* victim = nullptr;
    void Update() override {
      if (victim != nullptr) GetWorld().Destroy(*victim);
      // Forgets the pointer, since the object is freed at the end of this frame and the next
      // Update would otherwise use it.
      victim = nullptr;
    }
  };
  Object& a = world.CreateObject("a");
  Object& b = world.CreateObject("b");
  a.AddComponent<Killer>();
  b.AddComponent<Probe>(log, "b");
  // The object a was created first and updates first, so b is doomed before its own turn in the
  // same walk. That is why b logs neither start nor update.
  a.GetComponent<Killer>()->victim = &b;
  log.clear();
  world.Step(0.016f);  // b is skipped once doomed, and goes away at the end of the frame
  EXPECT_EQ(log, (std::vector<std::string>{"b.disable", "b.destroy"}));
  world.Step(0.016f);
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(Object, FindsByNamePathTagAndComponentWithInactiveOnRequest) {
  World world;
  Object& canvas = world.CreateObject("Canvas");
  Object& stick = world.CreateObject("Joystick", &canvas);
  Object& spawn = world.CreateObject("Spawn");
  spawn.SetTag("BornPoint");
  Object& spawn2 = world.CreateObject("Spawn2");
  spawn2.SetTag("BornPoint");
  Object& hidden = world.CreateObject("Hidden");
  hidden.AddComponent<Marker>();
  hidden.SetTag("BornPoint");
  hidden.SetActive(false);

  // A bare name is found at any depth, while a name with slashes is followed as a path from a root
  // object.
  EXPECT_EQ(world.Find("Joystick"), &stick);
  EXPECT_EQ(world.Find("Canvas/Joystick"), &stick);
  EXPECT_EQ(world.Find("Canvas/Nothing"), nullptr);
  EXPECT_EQ(world.Find("Hidden"), nullptr);
  // Three objects carry the tag. The first one created is returned, and the inactive one is left
  // out of both tag searches.
  EXPECT_EQ(world.FindWithTag("BornPoint"), &spawn);
  EXPECT_EQ(world.FindAllWithTag("BornPoint"), (std::vector<Object*>{&spawn, &spawn2}));
  EXPECT_EQ(world.FindComponent<Marker>(), nullptr);
  EXPECT_NE(world.FindComponent<Marker>(true), nullptr);
  // Asking for inactive objects does not widen the search: Hidden is not below Canvas.
  EXPECT_EQ(canvas.GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(canvas.GetTransform().Find("Joystick"), &stick.GetTransform());
}

TEST(Object, SearchesTakeInactiveObjectsOnlyWhenAskedAndDoomedOnesNever) {
  World world;
  Object& root = world.CreateObject("Root");
  Object& shown = world.CreateObject("Shown", &root);
  Object& hiddenParent = world.CreateObject("HiddenParent", &root);
  Object& underHidden = world.CreateObject("UnderHidden", &hiddenParent);
  Object& doomed = world.CreateObject("Doomed", &root);
  for (Object* o : {&shown, &underHidden, &doomed}) {
    o->AddComponent<Marker>();
    o->SetTag("Enemy");
  }
  // UnderHidden keeps its own active flag but becomes inactive through its parent, and the
  // searches go by that effective state.
  hiddenParent.SetActive(false);
  world.Destroy(doomed);

  struct Case {
    const char* name;
    bool includeInactive;
    std::vector<Object*> markers;
  };
  // The doomed object is missing from both lists, so includeInactive does not bring it back. The
  // results are compared in order, which here is the order of creation.
  for (const Case& c :
       {Case{"active only", false, {&shown}}, Case{"with inactive", true, {&shown, &underHidden}}}) {
    SCOPED_TRACE(c.name);
    std::vector<Object*> owners;
    for (Marker* m : world.FindComponents<Marker>(c.includeInactive)) owners.push_back(&m->GetObject());
    EXPECT_EQ(owners, c.markers);
    owners.clear();
    for (Marker* m : root.GetComponentsInChildren<Marker>(c.includeInactive))
      owners.push_back(&m->GetObject());
    EXPECT_EQ(owners, c.markers);
  }
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Object*>{&shown}));
  EXPECT_EQ(world.Find("UnderHidden"), nullptr);
  EXPECT_EQ(world.Find("Root/HiddenParent/UnderHidden"), nullptr);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
  EXPECT_EQ(world.Find("Root/Doomed"), nullptr);
  EXPECT_EQ(world.Find("Root/Shown"), &shown);
  // The transform walk is the way to reach inactive objects by path.
  EXPECT_EQ(root.GetTransform().Find("HiddenParent/UnderHidden"), &underHidden.GetTransform());
  // With the parent active again, the same path and tag searches find the object without any other
  // change.
  hiddenParent.SetActive(true);
  EXPECT_EQ(world.Find("Root/HiddenParent/UnderHidden"), &underHidden);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Object*>{&shown, &underHidden}));
}

TEST(Object, ComponentsInChildrenSkipInactiveUnlessAsked) {
  World world;
  Object& root = world.CreateObject("root");
  Object& a = world.CreateObject("a", &root);
  Object& b = world.CreateObject("b", &root);
  a.AddComponent<Marker>();
  b.AddComponent<Marker>();
  b.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search upwards starts at the object itself, not at its parent.
  EXPECT_EQ(a.GetComponentInParent<Marker>(), a.GetComponent<Marker>());
}

TEST(Object, SendMessageReachesEnabledBehavioursOnly) {
  World world;
  struct Receiver : Behaviour {
    std::vector<std::string> got;
    bool OnMessage(std::string_view method, std::optional<float> arg) override {
      if (method != "OnHit") return false;
      // Tells a message sent without an argument from one with a value: 3.0 is stored as "3", a
      // missing argument as "none".
      got.push_back(arg ? std::to_string(static_cast<int>(*arg)) : "none");
      return true;
    }
  };
  Object& o = world.CreateObject("o");
  Receiver& r = o.AddComponent<Receiver>();
  EXPECT_TRUE(o.SendMessage("OnHit", 3.0f));
  EXPECT_TRUE(o.SendMessage("OnHit"));
  EXPECT_FALSE(o.SendMessage("Other"));
  r.SetEnabled(false);
  // SendMessage returns whether a behaviour handled the message. With the one receiver disabled
  // nobody does, and the list below gains no third entry.
  EXPECT_FALSE(o.SendMessage("OnHit"));
  EXPECT_EQ(r.got, (std::vector<std::string>{"3", "none"}));
}

TEST(Layers, GameLayersHaveStableNumbersAndMasks) {
  for (std::string_view name : std::initializer_list<std::string_view>{
           "Default", "UI", "Monster", "Building", "Map", "WaterPool", "FreeMan", "WalkingPeople", "Player",
           "CollectionItem", Layers::ShadowLayerName}) {
    const int layer = Layers::NameToLayer(name);
    // An unknown name gives -1, which is no layer to look up, so the test stops before the way
    // back.
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name);
  }
  EXPECT_EQ(Layers::NameToLayer("BornPoint"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  // The unknown name adds no bit. Using its -1 as a shift count would be undefined.
  const std::uint32_t mask = Layers::GetMask({"Monster", "FreeMan", "Nope"});
  EXPECT_EQ(mask, (1u << Layers::NameToLayer("Monster")) | (1u << Layers::NameToLayer("FreeMan")));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(Application, QualityLevelIsClampedAndQuitIsARequest) {
  World world;
  Application& app = world.GetApplication();
  // Levels run from 0 to 5, so 9 becomes 5 and -1 becomes 0. The second argument says whether the
  // change may be expensive, and it counts as true when left out.
  app.SetQualityLevel(9);
  EXPECT_EQ(app.GetQualityLevel(), 5);
  EXPECT_TRUE(app.LastQualityChangeWasExpensive());
  app.SetQualityLevel(-1, false);
  EXPECT_EQ(app.GetQualityLevel(), 0);
  EXPECT_FALSE(app.LastQualityChangeWasExpensive());
  EXPECT_FALSE(app.IsQuitRequested());
  // Just sets a flag for the owner of the main loop to read; the call returns and the world stays
  // usable.
  app.Quit();
  EXPECT_TRUE(app.IsQuitRequested());
}

}  // namespace
}  // namespace Engine
