#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace Engine {
namespace {

std::vector<std::string> NamesWithTag(const World& world, std::string_view tag) {
  std::vector<std::string> names;
  for (const Object* object : world.ObjectsWithTag(tag)) names.push_back(object->GetName());
  return names;
}

// A search by tag is answered from a list kept between calls: every change that can alter the
// answer has to be noticed, and the kept answer must match a fresh walk each time.
TEST(TagSearch, KeptAnswerFollowsEveryChangeOfTheHierarchy) {
  World world;
  Object& root = world.CreateObject("Root");
  Object& a = world.CreateObject("A", &root);
  Object& b = world.CreateObject("B", &root);
  Object& holder = world.CreateObject("Holder");
  a.SetTag("Spot");
  b.SetTag("Spot");
  ASSERT_EQ(NamesWithTag(world, "Spot"), (std::vector<std::string>{"A", "B"}));

  Object* made = nullptr;
  struct Step {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> expected;
  };
  const std::vector<Step> steps = {
      {"a new tagged object",
       [&] { (made = &world.CreateObject("C", &root))->SetTag("Spot"); },
       {"A", "B", "C"}},
      {"retagged away", [&] { a.SetTag("Other"); }, {"B", "C"}},
      {"retagged back", [&] { a.SetTag("Spot"); }, {"A", "B", "C"}},
      {"siblings reordered", [&] { a.GetTransform().SetAsLastSibling(); }, {"B", "C", "A"}},
      {"an ancestor switched off", [&] { root.SetActive(false); }, {}},
      {"the ancestor back on", [&] { root.SetActive(true); }, {"B", "C", "A"}},
      {"moved under an inactive parent",
       [&] {
         holder.SetActive(false);
         b.GetTransform().SetParent(&holder.GetTransform());
       },
       {"C", "A"}},
      {"destroy requested", [&] { world.Destroy(*made); }, {"A"}},
      {"the frame ends", [&] { world.Step(0.02f); }, {"A"}},
      {"moved back out", [&] { b.GetTransform().SetParent(&root.GetTransform()); }, {"A", "B"}},
      {"destroyed at once", [&] { world.DestroyImmediate(a); }, {"B"}},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(NamesWithTag(world, "Spot"), step.expected) << step.change;
    EXPECT_EQ(world.FindAllWithTag("Spot"), world.ObjectsWithTag("Spot")) << step.change;
    Object* first = step.expected.empty() ? nullptr : world.ObjectsWithTag("Spot").front();
    EXPECT_EQ(world.FindWithTag("Spot"), first) << step.change;
  }
  // Another tag asked meanwhile keeps the first one's answer where it was.
  const std::vector<Object*>& spots = world.ObjectsWithTag("Spot");
  EXPECT_TRUE(world.ObjectsWithTag("Nothing").empty());
  EXPECT_EQ(&spots, &world.ObjectsWithTag("Spot"));
}

}  // namespace
}  // namespace Engine
