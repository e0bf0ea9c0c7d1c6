/*
 * Builds object trees from valid templates and checks the result: names, layers, transforms,
 * component fields, references and the moment behaviours wake up. The fixture loads one monster
 * template through a library backed by in-memory files, and tests either instantiate that asset
 * directly, with the library resolving nested templates, or go through the library by path. Other
 * tests spawn from inside a running update and check what the library's cache keeps. Read counts
 * in the in-memory files show whether a template was loaded again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateTestSupport.h"
#include "support/ExpectNear.h"

namespace TemplateTest {
namespace {

// Four objects: Monster, Model, Head and MonsterMap. The gaps matter as much as the values: Model
// has no layer, Head has no tag, and the top Probe gives no mesh, count or color, so inheritance
// and fallbacks can be checked. Object counts in the tests depend on this tree.
constexpr std::string_view MonsterText = R"({
  "name": "Monster", "tag": "Enemy", "layer": "Monster", "position": [1, 2, 3],
  "components": [ { "type": "Probe", "radius": 0.6, "center": [0, 1, 0], "target": "Model/Head" },
                  { "type": "Watcher", "speed": 4.5, "target": "Model" } ],
  "children": [
    { "name": "Model", "rotation": [0, 90, 0], "scale": 2,
      "children": [ { "name": "Head", "layer": 10, "active": false, "position": [0, 1, 0] } ] },
    { "name": "MonsterMap", "layer": "Map", "scale": [1, 2, 3],
      "components": [ { "type": "Probe", "mesh": "quad", "color": "#ff3030", "names": ["a", "b"],
                        "weights": [0.5, 1], "count": 3, "flag": true, "size": [2, 4], "target": "" } ] } ] })";

class TemplateInstantiateTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so tests can dereference monster
  // without checking it. This load is also the single read that the caching test expects.
  void SetUp() override {
    files.files["Entities/Monster.template"] = std::string(MonsterText);
    monster = library.Load("Entities/Monster.template", &error);
    ASSERT_TRUE(monster) << error;
  }
  World world;
  ComponentRegistry registry = MakeRegistry();
  MemoryFiles files;
  // The loader keeps a pointer to files, so files must stay declared above this member: it is then
  // built first and destroyed last.
  TemplateLibrary library{files.Loader()};
  std::shared_ptr<const TemplateAsset> monster;
  std::string error;
};

using ::Testing::ExpectNear;

TEST_F(TemplateInstantiateTest, BuildsTheTreeWithNamesTagsLayersTransformsAndActiveFlags) {
  Object& holder = world.CreateObject("Pool");
  // An offset parent separates local from world position: the template's [1, 2, 3] must stay
  // local, giving 10 + 1 = 11 for x in the world.
  holder.GetTransform().SetPosition(Vec3{10, 0, 0});
  const InstantiateResult result = Instantiate(*monster, world, &holder, registry, library);
  ASSERT_TRUE(result.Ok()) << result.error;
  Object& root = *result.root;
  EXPECT_EQ(root.GetName(), "Monster");
  EXPECT_EQ(root.GetTag(), "Enemy");
  EXPECT_EQ(root.GetLayer(), Layers::NameToLayer("Monster"));
  EXPECT_EQ(root.GetTransform().GetParent(), &holder.GetTransform());
  ExpectNear(root.GetTransform().GetLocalPosition(), Vec3{1, 2, 3});
  ExpectNear(root.GetTransform().GetPosition(), Vec3{11, 2, 3});
  EXPECT_TRUE(root.IsActiveInHierarchy());

  Transform* model = root.GetTransform().Find("Model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetObject().GetLayer(), Layers::NameToLayer("Monster"))
      << "a missing layer is the parent's";
  ExpectNear(model->GetLocalEulerAngles(), Vec3{0, 90, 0});
  ExpectNear(model->GetLocalScale(), Vec3{2, 2, 2});
  Transform* head = root.GetTransform().Find("Model/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->GetObject().GetLayer(), 10);
  EXPECT_FALSE(head->GetObject().IsActiveSelf());
  EXPECT_EQ(head->GetObject().GetTag(), "Untagged");
  Transform* map = root.GetTransform().Find("MonsterMap");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetObject().GetLayer(), Layers::NameToLayer("Map"));
  ExpectNear(map->GetLocalScale(), Vec3{1, 2, 3});
  // The holder plus the four objects of the monster.
  EXPECT_EQ(world.ObjectCount(), 5u);
}

TEST_F(TemplateInstantiateTest, FactoriesReceiveTheirFieldsAndFallbacks) {
  const InstantiateResult result = Instantiate(*monster, world, nullptr, registry, library);
  ASSERT_TRUE(result.Ok()) << result.error;
  const Probe* rootProbe = result.root->GetComponent<Probe>();
  ASSERT_NE(rootProbe, nullptr);
  EXPECT_FLOAT_EQ(rootProbe->radius, 0.6f);
  ExpectNear(rootProbe->center, Vec3{0, 1, 0});
  // The fallbacks here come from the factory and differ from the initial values in Probe, which
  // are an empty mesh, count 0 and a zero color. A factory that skipped a field would therefore be
  // noticed.
  EXPECT_EQ(rootProbe->mesh, "cube");
  EXPECT_EQ(rootProbe->count, 1);
  EXPECT_EQ(rootProbe->color, Vec4{1.0f});
  EXPECT_TRUE(rootProbe->names.empty());

  const Probe* mapProbe = result.root->GetTransform().Find("MonsterMap")->GetObject().GetComponent<Probe>();
  ASSERT_NE(mapProbe, nullptr);
  EXPECT_EQ(mapProbe->mesh, "quad");
  EXPECT_NEAR(mapProbe->color.r, 1.0f, 1e-6f);
  // The two hex digits 30 are 48, so green is 48 / 255, about 0.188. With six digits given, alpha
  // becomes 1.
  EXPECT_NEAR(mapProbe->color.g, 0x30 / 255.0f, 1e-6f);
  EXPECT_NEAR(mapProbe->color.a, 1.0f, 1e-6f);
  EXPECT_EQ(mapProbe->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(mapProbe->weights, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(mapProbe->count, 3);
  EXPECT_TRUE(mapProbe->flag);
  EXPECT_EQ(mapProbe->size, (Vec2{2, 4}));
}

TEST_F(TemplateInstantiateTest, ReferencesResolveUnderTheTemplateRootIncludingInactiveObjects) {
  const InstantiateResult result = Instantiate(*monster, world, nullptr, registry, library);
  ASSERT_TRUE(result.Ok()) << result.error;
  const Probe* rootProbe = result.root->GetComponent<Probe>();
  EXPECT_TRUE(rootProbe->targetResolved);
  EXPECT_EQ(rootProbe->target, result.root->GetTransform().Find("Model/Head")) << "Head is inactive";
  const Probe* mapProbe = result.root->GetTransform().Find("MonsterMap")->GetObject().GetComponent<Probe>();
  EXPECT_EQ(mapProbe->target, &result.root->GetTransform()) << "\"\" is the root";
}

TEST_F(TemplateInstantiateTest, AwakeRunsOnceWithFieldsReferencesAndTheWholeTreeInPlace) {
  const InstantiateResult result = Instantiate(*monster, world, nullptr, registry, library);
  ASSERT_TRUE(result.Ok()) << result.error;
  const Watcher* watcher = result.root->GetComponent<Watcher>();
  ASSERT_NE(watcher, nullptr);
  // Exactly one call each shows that building does not toggle the object on the way. The values
  // below are the copies taken inside Awake, so they prove the order: fields, references and
  // children first, then waking.
  EXPECT_EQ(watcher->awakeCalls, 1);
  EXPECT_EQ(watcher->enableCalls, 1);
  EXPECT_FLOAT_EQ(watcher->speedAtAwake, 4.5f);
  EXPECT_EQ(watcher->targetAtAwake, result.root->GetTransform().Find("Model"));
  // Direct children only: Model and MonsterMap. Head is a grandchild and is not counted.
  EXPECT_EQ(watcher->childrenAtAwake, 2u);
  EXPECT_TRUE(watcher->siblingProbeAtAwake);
}

TEST_F(TemplateInstantiateTest, AnInactiveRootOrOverrideLeavesBehavioursAsleepUntilSwitchedOn) {
  InstantiateOptions options;
  // Overrides the top's active state although the template leaves it on. Awake is postponed, not
  // dropped: the first SetActive(true) runs it.
  options.active = false;
  const InstantiateResult kept = Instantiate(*monster, world, nullptr, registry, library, options);
  ASSERT_TRUE(kept.Ok()) << kept.error;
  EXPECT_FALSE(kept.root->IsActiveSelf());
  const Watcher* watcher = kept.root->GetComponent<Watcher>();
  EXPECT_EQ(watcher->awakeCalls, 0);
  kept.root->SetActive(true);
  EXPECT_EQ(watcher->awakeCalls, 1);

  const auto sleeping =
      Parse("Sleeping.template", R"({"active": false, "components": [{"type": "Watcher"}]})");
  const InstantiateResult asleep = Instantiate(*sleeping, world, nullptr, registry, library);
  ASSERT_TRUE(asleep.Ok()) << asleep.error;
  EXPECT_EQ(asleep.root->GetName(), "Sleeping") << "the file's stem names an unnamed top";
  EXPECT_FALSE(asleep.root->IsActiveSelf());
  EXPECT_EQ(asleep.root->GetComponent<Watcher>()->awakeCalls, 0);
}

TEST_F(TemplateInstantiateTest, TheSameAssetTwiceGivesIndependentTreesAndIsParsedOnce) {
  const InstantiateResult first = library.Instantiate("Entities/Monster.template", world, nullptr, registry);
  const InstantiateResult second = library.Instantiate("Entities/Monster.template", world, nullptr, registry);
  ASSERT_TRUE(first.Ok() && second.Ok()) << first.error << second.error;
  // The one read happened in SetUp; both calls here are served from the cache.
  EXPECT_EQ(files.reads["Entities/Monster.template"], 1);
  EXPECT_NE(first.root, second.root);
  EXPECT_EQ(world.ObjectCount(), 8u);

  Transform* firstHead = first.root->GetTransform().Find("Model/Head");
  Transform* secondHead = second.root->GetTransform().Find("Model/Head");
  EXPECT_NE(firstHead, secondHead);
  EXPECT_EQ(second.root->GetComponent<Probe>()->target, secondHead)
      << "references stay inside their own tree";
  first.root->GetTransform().Find("Model")->SetLocalPosition(Vec3{5, 0, 0});
  ExpectNear(second.root->GetTransform().Find("Model")->GetLocalPosition(), Vec3{0, 0, 0});
  // Removes the first tree at once, taking the count from 8 to 4. Pointers into it, such as
  // firstHead, must not be used from here on, while the second tree's references must still hold.
  world.DestroyImmediate(*first.root);
  EXPECT_EQ(world.ObjectCount(), 4u);
  EXPECT_EQ(second.root->GetComponent<Watcher>()->target, second.root->GetTransform().Find("Model"));
}

TEST_F(TemplateInstantiateTest, NestedTemplatesAreBuiltInPlaceWithOverridesAndTheirOwnReferences) {
  // Adding a file after SetUp works because the loader looks in files on each call instead of
  // holding a copy.
  files.files["Entities/Rider.template"] = R"({
    "name": "Rider", "layer": "Player", "position": [9, 9, 9],
    "components": [ { "type": "Probe", "target": "Saddle" } ],
    "children": [ { "name": "Saddle" } ] })";
  // Rider is included twice, once with overrides and once plain, to show that overrides stay with
  // their entry. The first entry also adds a component and a child to the nested top. Its Watcher
  // path begins with FrontRider, so the new name must be in place before references are resolved.
  const auto mount = Parse("Entities/Mount.template", R"({
    "name": "Mount",
    "children": [
      { "template": "Entities/Rider.template", "name": "FrontRider", "position": [0, 1, 0], "active": false,
        "components": [ { "type": "Watcher", "target": "FrontRider/Saddle" } ],
        "children": [ { "name": "Extra" } ] },
      { "template": "Entities/Rider.template" },
      { "template": "Entities/Monster.template" } ] })");
  const InstantiateResult result = Instantiate(*mount, world, nullptr, registry, library);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(files.reads["Entities/Rider.template"], 1) << "nested templates come from the library's cache";

  Transform* front = result.root->GetTransform().GetChild(0);
  EXPECT_EQ(front->GetObject().GetName(), "FrontRider");
  // The entry gives no layer, so the one from the nested file stays.
  EXPECT_EQ(front->GetObject().GetLayer(), Layers::NameToLayer("Player"));
  ExpectNear(front->GetLocalPosition(), Vec3{0, 1, 0});
  EXPECT_FALSE(front->GetObject().IsActiveSelf());
  ASSERT_EQ(front->GetChildCount(), 2u);
  // The nested file's own children come first, then those added by the including entry.
  EXPECT_EQ(front->GetChild(1)->GetObject().GetName(), "Extra");
  EXPECT_EQ(front->GetObject().GetComponent<Probe>()->target, front->Find("Saddle"))
      << "a nested file's paths start at its own top";
  EXPECT_EQ(front->GetObject().GetComponent<Watcher>()->target, front->Find("Saddle"))
      << "the including file's paths start at the including file's top";

  Transform* plain = result.root->GetTransform().GetChild(1);
  EXPECT_EQ(plain->GetObject().GetName(), "Rider");
  ExpectNear(plain->GetLocalPosition(), Vec3{9, 9, 9});
  EXPECT_TRUE(plain->GetObject().IsActiveSelf());
  EXPECT_EQ(result.root->GetTransform().GetChild(2)->GetObject().GetName(), "Monster");
  // Mount itself, FrontRider with Saddle and Extra, the plain Rider with Saddle, and the monster's
  // four objects, ten in all.
  EXPECT_EQ(world.ObjectCount(), 1u + 3u + 2u + 4u);
}

TEST_F(TemplateInstantiateTest, ASpawnFromAnUpdateStartsNextFrameAndAFailureLeavesTheWalkIntact) {
  struct Counter final : Behaviour {
    int starts = 0;
    int updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
  };
  registry.Register("Counter", [](Object& object, const FieldReader&) {
    object.AddComponent<Counter>();
    return true;
  });
  const auto good = Parse("Entities/Spawn.template", R"({"components": [{"type": "Counter"}]})");
  const auto bad =
      Parse("Entities/Bad.template",
            R"({"components": [{"type": "Counter"}], "children": [{"components": [{"type": "Nope"}]}]})");
  struct Spawner final : Behaviour {
    std::function<void()> spawn;
    // Runs the callback once. It is cleared after the call returns, so the function is not
    // destroyed while it is executing, and the second step does not spawn again.
    void Update() override {
      if (spawn) spawn();
      spawn = nullptr;
    }
  };
  Object& host = world.CreateObject("Host");
  Spawner& spawner = host.AddComponent<Spawner>();
  // This reference is held while other objects are created and removed, so it relies on components
  // keeping their address.
  Counter& neighbour = world.CreateObject("Neighbour").AddComponent<Counter>();
  InstantiateResult spawned;
  InstantiateResult failed;
  // Both calls happen while the world is walking its behaviours. The failing one goes first, after
  // its top has already received a Counter, so the good spawn and the rest of the walk run in a
  // world that has just been cleaned up.
  spawner.spawn = [&] {
    failed = Instantiate(*bad, world, nullptr, registry, library);
    spawned = Instantiate(*good, world, &host, registry, library);
  };
  world.Step(0.02f);
  ASSERT_TRUE(spawned.Ok()) << spawned.error;
  EXPECT_EQ(failed.error, "Entities/Bad.template: /children/0/components/0: Unknown component type 'Nope'");
  EXPECT_EQ(world.ObjectCount(), 3u);  // the host, the neighbour and the spawn: nothing of the failure
  Counter* counter = spawned.root->GetComponent<Counter>();
  // The spawned Counter exists but sits out the step that created it; Start and the first Update
  // both come in the next step.
  EXPECT_EQ(counter->starts, 0);
  EXPECT_EQ(neighbour.updates, 1) << "the walk went on past the failed spawn";
  world.Step(0.02f);
  EXPECT_EQ(counter->starts, 1);
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(neighbour.updates, 2);
}

TEST(TemplateLibraryTest, CachesParsedAssetsAndNotFailures) {
  MemoryFiles files;
  files.files["A.template"] = R"({"name": "A"})";
  files.files["Broken.template"] = "{";
  TemplateLibrary library(files.Loader());
  std::string error;
  const auto first = library.Load("A.template", &error);
  EXPECT_EQ(library.Load("A.template", &error), first);
  EXPECT_EQ(files.reads["A.template"], 1);

  EXPECT_EQ(library.Load("Missing.template", &error), nullptr);
  EXPECT_EQ(error, "can not read 'Missing.template': not found");
  EXPECT_EQ(library.Load("Broken.template", &error), nullptr);
  // rfind with position 0 tests only for a prefix, leaving the parser's own wording after it free.
  EXPECT_EQ(error.rfind("Broken.template: malformed JSON at line 1, column 2: syntax error", 0), 0u) << error;
  files.files["Broken.template"] = R"({"name": "Fixed"})";
  EXPECT_NE(library.Load("Broken.template", &error), nullptr) << "a failed load is tried again";
  // A.template and the repaired Broken.template; the missing path left no entry behind.
  EXPECT_EQ(library.CachedCount(), 2u);

  library.Forget("A.template");
  // Holding first keeps the old asset alive after Forget, so the new one can not reuse its address
  // and the comparison is reliable.
  EXPECT_NE(library.Load("A.template", &error), first);
  EXPECT_EQ(files.reads["A.template"], 2);
}

}  // namespace
}  // namespace TemplateTest
