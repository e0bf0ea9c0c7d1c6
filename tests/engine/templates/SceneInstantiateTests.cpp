/*
 * Tests building whole scenes from text held in memory: each entry under "objects" becomes a root,
 * either written in place or taken from another template. The fixture puts a tree template and a
 * main scene into a file table, and the library loads them from there on request. Scene objects
 * carry the handle passed in by the caller, and that handle later decides what DestroyScene
 * removes. Other tests cover marker values, failed scenes that must leave the world as it was, and
 * the reading of colors.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/templates/Marker.h"
#include "engine/templates/TemplateBuiltins.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateTestSupport.h"
#include "engine/templates/TemplateValues.h"

namespace TemplateTest {
namespace {

class SceneInstantiateTest : public ::testing::Test {
 protected:
  // The files are filled in after the library already has its loader; this works because files are
  // looked up only when a scene is requested.
  void SetUp() override {
    RegisterTemplateBuiltins(registry);
    files.files["Entities/Tree.template"] = R"({"name": "Tree", "children": [{"name": "Leaves"}]})";
    files.files["Scenes/Main.scene"] = R"({
      "name": "Main",
      "settings": {"fog": {"color": "#8090a0", "density": 0.02}, "music": 2},
      "objects": [
        {"name": "Map", "children": [{"name": "BornPoint",
            "components": [{"type": "Marker", "name": "BornPoint", "group": 2, "radius": 4.5, "boss": true}]}]},
        {"template": "Entities/Tree.template", "position": [3, 0, 4]},
        {"name": "Camera", "active": false, "components": [{"type": "Watcher", "target": ""}]} ]})";
  }
  World world;
  ComponentRegistry registry = MakeRegistry();
  // Must be declared before library, whose constructor argument comes from it.
  MemoryFiles files;
  TemplateLibrary library{files.Loader()};
};

TEST_F(SceneInstantiateTest, BuildsEveryObjectAsARootWithTheSceneHandleAndSettings) {
  world.CreateObject("GameEntry");
  const SceneInstance scene = library.InstantiateScene("Scenes/Main.scene", world, 7, registry);
  ASSERT_TRUE(scene.Ok()) << scene.error;
  EXPECT_EQ(scene.name, "Main");
  EXPECT_EQ(scene.sceneHandle, 7u);
  // The count covers the scene's three entries only; the "GameEntry" root made beforehand is not
  // among them.
  ASSERT_EQ(scene.roots.size(), 3u);
  EXPECT_EQ(scene.roots[0]->GetName(), "Map");
  // The entry gives no name of its own, so the name comes from the tree template, while the
  // position comes from the entry.
  EXPECT_EQ(scene.roots[1]->GetName(), "Tree");
  EXPECT_EQ(scene.roots[1]->GetTransform().GetPosition(), (Vec3{3, 0, 4}));
  EXPECT_FALSE(scene.roots[2]->IsActiveSelf());
  EXPECT_TRUE(scene.roots[0]->IsActiveSelf());
  // The handle has to reach children as well, such as "BornPoint" and the "Leaves" brought in by
  // the tree template.
  for (Object* root : scene.roots) {
    root->VisitSubtree(true, [](const Object& o) {
      EXPECT_EQ(o.GetSceneHandle(), 7u) << o.GetName();
      return true;
    });
  }
  EXPECT_EQ(scene.settings["music"], 2);
  EXPECT_EQ(scene.settings["fog"]["density"], 0.02);

  const Watcher* watcher = scene.roots[2]->GetComponent<Watcher>();
  EXPECT_EQ(watcher->target, &scene.roots[2]->GetTransform()) << "a scene object's paths start at itself";
  // The camera entry is inactive, so its target is already resolved although the component has not
  // been woken.
  EXPECT_EQ(watcher->awakeCalls, 0);
}

TEST_F(SceneInstantiateTest, MarkersKeepTheirValuesForTheGame) {
  const SceneInstance scene = library.InstantiateScene("Scenes/Main.scene", world, 1, registry);
  ASSERT_TRUE(scene.Ok()) << scene.error;
  const std::vector<Marker*> markers = world.FindComponents<Marker>();
  ASSERT_EQ(markers.size(), 1u);
  const Marker& marker = *markers[0];
  EXPECT_EQ(marker.GetName(), "BornPoint");
  EXPECT_EQ(marker.GetObject().GetName(), "BornPoint");
  EXPECT_EQ(marker.GetInt("group"), 2);
  EXPECT_FLOAT_EQ(marker.GetFloat("radius"), 4.5f);
  EXPECT_TRUE(marker.GetBool("boss"));
  // "type" only selects the component and is not kept as a marker value, unlike "group", "radius"
  // and "boss".
  EXPECT_FALSE(marker.Has("type"));
  EXPECT_EQ(marker.GetString("group", "none"), "none") << "wrong type gives the fallback";
  EXPECT_EQ(marker.GetInt("missing", -1), -1);
}

TEST_F(SceneInstantiateTest, ScenesUnloadTogetherAndLeaveOtherObjectsAlone) {
  Object& entry = world.CreateObject("GameEntry");
  const SceneInstance first = library.InstantiateScene("Scenes/Main.scene", world, 1, registry);
  const SceneInstance second = library.InstantiateScene("Scenes/Main.scene", world, 2, registry);
  ASSERT_TRUE(first.Ok() && second.Ok());
  // Two instances but a single read: the library keeps the parsed scene and builds the second one
  // from it.
  EXPECT_EQ(files.reads["Scenes/Main.scene"], 1);
  // Each scene holds five objects: Map, BornPoint, Tree, Leaves and Camera. With the entry object
  // that makes 1 + 2 * 5 = 11.
  EXPECT_EQ(world.ObjectCount(), 1u + 2u * 5u);

  world.DestroyScene(1);
  // The count is taken after a step so that the destroyed objects have left the world; 6 remain.
  world.Step(0.02f);
  EXPECT_EQ(world.ObjectCount(), 1u + 5u);
  EXPECT_EQ(world.RootTransforms().front(), &entry.GetTransform());
  for (const Transform* root : world.RootTransforms()) {
    if (&root->GetObject() != &entry) {
      EXPECT_EQ(root->GetObject().GetSceneHandle(), 2u);
    }
  }
}

TEST_F(SceneInstantiateTest, AnErrorInAnyObjectLeavesNoneOfTheScene) {
  files.files["Scenes/Bad.scene"] = R"({"settings": {"music": 1}, "objects": [
      {"name": "A"}, {"template": "Entities/Tree.template"}, {"name": "C", "components": [{"type": "Foo"}]}]})";
  world.CreateObject("GameEntry");
  const SceneInstance scene = library.InstantiateScene("Scenes/Bad.scene", world, 3, registry);
  EXPECT_FALSE(scene.Ok());
  // Entries 0 and 1 are valid, so the error points to index 2, and nothing of the two good entries
  // may remain either.
  EXPECT_EQ(scene.error, "Scenes/Bad.scene: /objects/2/components/0: Unknown component type 'Foo'");
  EXPECT_TRUE(scene.roots.empty());
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(SceneInstantiateTest, SceneTopLevelErrors) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"name": "S"})", "Scenes/S.scene: field 'objects': expected a list of object entries"},
      {R"({"objects": {}})", "Scenes/S.scene: field 'objects': expected a list of object entries"},
      {R"({"name": 1, "objects": []})", "Scenes/S.scene: field 'name': expected a string"},
      {R"({"objects": [{"name": "A", "extra": 1}]})", "Scenes/S.scene: /objects/0: unknown field 'extra'"},
  };
  for (const auto& c : cases) {
    // These texts are well-formed JSON and parse without trouble; the scene rules are applied only
    // by InstantiateScene.
    const auto asset = Parse("Scenes/S.scene", c.text);
    const SceneInstance scene = InstantiateScene(*asset, world, 4, registry, library);
    EXPECT_EQ(scene.error, c.expected) << c.text;
    EXPECT_EQ(world.ObjectCount(), 0u) << c.text;
  }
  const auto unnamed = Parse("Scenes/Empty.scene", R"({"objects": []})");
  const SceneInstance empty = InstantiateScene(*unnamed, world, 4, registry, library);
  EXPECT_TRUE(empty.Ok());
  // Without a "name" field the scene is called after its file, "Scenes/Empty.scene" giving
  // "Empty". An empty object list is valid, and missing settings read as null.
  EXPECT_EQ(empty.name, "Empty");
  EXPECT_TRUE(empty.settings.is_null());
}

// Hex colors need the '#' and six or eight digits in either case; lists need three or four
// numbers. Without an alpha the value is 1. For "#ff0080", 0x80 is 128, so blue is 128 / 255,
// about 0.502. Five digits, a missing '#', non-hex letters, lists of two or five and a bare number
// give no color.
TEST(TemplateValuesTest, Colors) {
  const struct {
    const char* json;
    std::optional<Vec4> expected;
  } cases[] = {
      {R"("#ff0080")", Vec4{1.0f, 0.0f, 128 / 255.0f, 1.0f}},
      {R"("#FF008040")", Vec4{1.0f, 0.0f, 128 / 255.0f, 64 / 255.0f}},
      {R"([0.1, 0.2, 0.3])", Vec4{0.1f, 0.2f, 0.3f, 1.0f}},
      {R"([0.1, 0.2, 0.3, 0.5])", Vec4{0.1f, 0.2f, 0.3f, 0.5f}},
      {R"("ff0080")", std::nullopt},
      {R"("#ff008")", std::nullopt},
      {R"("#gg0080")", std::nullopt},
      {R"([0.1, 0.2])", std::nullopt},
      {R"([0.1, 0.2, 0.3, 0.4, 0.5])", std::nullopt},
      {R"(7)", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Vec4> color = TemplateValues::ToColor(nlohmann::json::parse(c.json));
    // Has to stop the test on a mismatch, because both optionals are dereferenced below.
    ASSERT_EQ(color.has_value(), c.expected.has_value()) << c.json;
    if (!color) continue;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*color)[i], (*c.expected)[i], 1e-6f) << c.json;
  }
}

}  // namespace
}  // namespace TemplateTest
