#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Lookups of the widget families skip the cast by a per-object summary of its components;
// the summary has to follow every add and removal, and a derived type must still be told
// apart from its siblings of the same family.
TEST(UiComponentLookup, FamiliesFollowAddsAndRemovalsAndKeepDerivedTypesApart) {
  World world;
  Object& object = world.CreateObject("Widget");
  EXPECT_FALSE(object.HasComponentKind(ComponentKind::Graphic));
  EXPECT_EQ(object.GetComponent<Graphic>(), nullptr);

  Image& image = object.AddComponent<Image>();
  Text& text = object.AddComponent<Text>();
  // Adding a graphic brought its rectangle along.
  EXPECT_TRUE(object.HasComponentKind(ComponentKind::RectTransform));
  EXPECT_NE(object.GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(object.GetComponent<Graphic>(), &image);
  EXPECT_EQ(object.GetComponent<Text>(), &text);
  EXPECT_EQ(object.GetComponent<Image>(), &image);
  EXPECT_EQ(object.GetComponents<Graphic>(), (std::vector<Graphic*>{&image, &text}));
  EXPECT_EQ(object.GetComponent<Canvas>(), nullptr);

  object.RemoveComponent(image);
  EXPECT_EQ(object.GetComponent<Image>(), nullptr);
  EXPECT_EQ(object.GetComponent<Graphic>(), &text);
  EXPECT_TRUE(object.HasComponentKind(ComponentKind::Graphic));

  object.RemoveComponent(text);
  EXPECT_FALSE(object.HasComponentKind(ComponentKind::Graphic));
  EXPECT_EQ(object.GetComponent<Graphic>(), nullptr);
  EXPECT_TRUE(object.HasComponentKind(ComponentKind::RectTransform));

  // A canvas found above a widget through its parents' summaries, and gone once removed.
  Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  Object& child = world.CreateObject("Child", &canvas.GetObject());
  Image& inner = child.AddComponent<Image>();
  EXPECT_EQ(inner.GetCanvas(), &canvas);
  canvas.GetObject().RemoveComponent(canvas);
  EXPECT_EQ(inner.GetCanvas(), nullptr);
  EXPECT_EQ(world.FindComponents<Graphic>(), (std::vector<Graphic*>{&inner}));
}

// The snapshot keeps its table from frame to frame: it must still answer for every object of
// a world that grew past the table's size, and forget what has gone, been switched off or
// taken another's address.
TEST(UiSceneLiveness, FollowsAGrowingWorldAndForgetsWhatWent) {
  World world;
  std::vector<Object*> objects;
  const auto add = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Object* parent = objects.empty() || i % 3 == 0 ? nullptr : objects.back();
      objects.push_back(&world.CreateObject("o" + std::to_string(objects.size()), parent));
    }
  };
  UiScene scene;
  EXPECT_FALSE(scene.IsLive(nullptr, 0));
  add(5);
  scene.Collect(world);
  for (const Object* object : objects) EXPECT_TRUE(scene.IsLive(object, object->GetInstanceId()));

  add(300);  // far past the first table
  scene.Collect(world);
  for (const Object* object : objects)
    ASSERT_TRUE(scene.IsLive(object, object->GetInstanceId())) << object->GetName();

  Object& destroyed = *objects[10];
  Object& inactive = *objects[20];
  world.Destroy(destroyed);
  inactive.SetActive(false);
  scene.Collect(world);
  struct Case {
    const char* what;
    const Object* object;
    std::uint64_t id;
    bool live;
  };
  const Case cases[] = {
      {"destroy requested", &destroyed, destroyed.GetInstanceId(), false},
      {"inactive", &inactive, inactive.GetInstanceId(), false},
      {"another id at the same address", objects[30], objects[30]->GetInstanceId() + 1000, false},
      {"untouched", objects[40], objects[40]->GetInstanceId(), true},
      {"last made", objects.back(), objects.back()->GetInstanceId(), true},
      {"no object", nullptr, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(scene.IsLive(c.object, c.id), c.live) << c.what;

  // The snapshot is of its own moment: switching the object on again shows at the next one.
  inactive.SetActive(true);
  EXPECT_FALSE(scene.IsLive(&inactive, inactive.GetInstanceId()));
  world.Step(0.02f);  // the destroyed subtree goes
  scene.Collect(world);
  EXPECT_TRUE(scene.IsLive(&inactive, inactive.GetInstanceId()));
  EXPECT_EQ(scene.IsLive(objects[40], objects[40]->GetInstanceId()), objects[40]->IsActiveInHierarchy());
}

// The draw order stays canvases by sorting order, then hierarchy, with groups applied, after
// the walk learnt to pass over objects without widgets.
TEST(UiSceneDrawItems, PlainObjectsBetweenWidgetsChangeNothing) {
  UiTestScene scene;
  Canvas& top = scene.MakeCanvas("Top", 5);
  Canvas& hud = scene.MakeCanvas("Hud", 0);
  Object& plain = scene.world.CreateObject("Plain", &hud.GetObject());  // no rectangle of its own
  scene.MakeImage("UnderPlain", plain, {10, 10}, {20, 20});
  scene.MakeImage("HudImage", hud.GetObject(), {0, 0}, {50, 50});
  scene.MakeImage("TopImage", top.GetObject(), {0, 0}, {50, 50});
  hud.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  scene.world.CreateObject("Scenery").AddComponent<Image>();  // outside any canvas: not drawn

  std::vector<std::string> names;
  std::vector<float> alphas;
  for (const UiDrawItem& item : scene.ui.CollectDrawItems()) {
    names.push_back(item.graphic->GetObject().GetName());
    alphas.push_back(item.alpha);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"UnderPlain", "HudImage", "TopImage"}));
  EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.5f, 1.0f}));
}

// A snapshot taken again over an unchanged hierarchy walks only the roots that had widgets:
// widgets that come, go, switch off or move must still show at the very next snapshot.
TEST(UiSceneDrawItems, RepeatedSnapshotsSeeEveryChangeOfTheWidgets) {
  UiTestScene scene;
  Canvas& hud = scene.MakeCanvas("Hud", 0);
  Image& first = scene.MakeImage("First", hud.GetObject(), {0, 0}, {10, 10});
  Object& scenery = scene.world.CreateObject("Scenery");
  Object& prop = scene.world.CreateObject("Prop", &scenery);
  UiScene snapshot;
  const auto drawn = [&] {
    snapshot.Collect(scene.world);
    std::vector<std::string> names;
    for (const UiDrawItem& item : snapshot.GetDrawItems())
      names.push_back(item.graphic->GetObject().GetName());
    return names;
  };
  Canvas* lateCanvas = nullptr;
  struct Step {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> expected;
  };
  const std::vector<Step> steps = {
      {"nothing", [] {}, {"First"}},
      {"a graphic switched off", [&] { first.SetEnabled(false); }, {}},
      {"switched on again", [&] { first.SetEnabled(true); }, {"First"}},
      {"a canvas added under a plain root", [&] { lateCanvas = &prop.AddComponent<Canvas>(); }, {"First"}},
      {"a graphic on that canvas", [&] { prop.AddComponent<Image>(); }, {"First", "Prop"}},
      {"the same again", [] {}, {"First", "Prop"}},
      {"its canvas sorted on top of the other", [&] { hud.SetSortingOrder(3); }, {"Prop", "First"}},
      {"its root switched off", [&] { scenery.SetActive(false); }, {"First"}},
      {"back on", [&] { scenery.SetActive(true); }, {"Prop", "First"}},
      {"the canvas removed", [&] { prop.RemoveComponent(*lateCanvas); }, {"First"}},
      {"the first graphic destroyed",
       [&] {
         scene.world.Destroy(first.GetObject());
         scene.world.Step(0.02f);
       },
       {}},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(drawn(), step.expected) << step.change;
    EXPECT_TRUE(snapshot.IsLive(&prop, prop.GetInstanceId()) == prop.IsActiveInHierarchy()) << step.change;
  }
}

}  // namespace
}  // namespace Engine
