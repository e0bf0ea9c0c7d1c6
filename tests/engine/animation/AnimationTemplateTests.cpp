/*
 * Builds objects with an Animator from template text and checks how the controller is found,
 * shared and refused. The fixture serves files from a map and counts the reads, so a test can tell
 * a cached controller from one that was loaded again. Build wraps a component entry in a template,
 * parses it and instantiates it into the fixture's world. Errors are compared as whole strings,
 * since they must name the template, the component and, where there is one, the controller file.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/animation/AnimationTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/templates/TemplateLibrary.h"

namespace Engine {
namespace {

// Serves both as the content of a controller file and, pasted into a template, as an inline
// controller object, so it has to stay a complete JSON object.
constexpr const char* Controller = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}],
  "clips": [{"name": "Bite", "length": 0.5}],
  "states": [{"name": "Idle"}, {"name": "Bite", "clip": "Bite"}],
  "transitions": [{"from": "Idle", "to": "Bite", "conditions": [{"parameter": "Attack"}]}]})";

class AnimationTemplateTest : public ::testing::Test {
 protected:
  World world;
  ComponentRegistry registry;
  // The transparent comparator lets the loader look up a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> files{{"Entities/Monster.controller", Controller},
                                                        {"Entities/Broken.controller", R"({"states": []})"}};
  // Counts attempts, including those for paths that are not in the map.
  std::map<std::string, int, std::less<>> reads;
  TemplateLibrary library{[this](std::string_view path, std::string* error) -> std::optional<std::string> {
    ++reads[std::string(path)];
    const auto it = files.find(path);
    if (it == files.end()) {
      *error = "not found";
      return std::nullopt;
    }
    return it->second;
  }};

  AnimationTemplateTest() { RegisterAnimationComponents(registry); }

  // Takes the text of the component entries without the surrounding list. The path given to Parse
  // is not opened here; it is the name that the expected errors start with.
  InstantiateResult Build(std::string_view components) {
    const std::string text = R"({"name": "Monster", "components": [)" + std::string(components) + "]}";
    TemplateAsset::ParseResult parsed = TemplateAsset::Parse("Entities/Monster.template", text);
    EXPECT_TRUE(parsed.asset) << parsed.error;
    return Instantiate(*parsed.asset, world, nullptr, registry, library);
  }
};

TEST_F(AnimationTemplateTest, AControllerFileIsReadOncePerWorldAndFieldsApply) {
  const InstantiateResult first = Build(
      R"({"type": "Animator", "controller": "Entities/Monster.controller", "speed": 2, "enabled": false})");
  ASSERT_TRUE(first.Ok()) << first.error;
  const InstantiateResult second =
      Build(R"({"type": "Animator", "controller": "Entities/Monster.controller"})");
  ASSERT_TRUE(second.Ok()) << second.error;

  Animator* a = first.root->GetComponent<Animator>();
  Animator* b = second.root->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetController(), b->GetController());
  // Two builds, one read and equal pointers: the second Animator got the controller that was
  // parsed for the first.
  EXPECT_EQ(reads["Entities/Monster.controller"], 1);
  EXPECT_EQ(world.GetSystem<AnimatorSystem>().CachedControllerCount(), 1u);
  EXPECT_FLOAT_EQ(a->GetSpeed(), 2.0f);
  EXPECT_FALSE(a->IsEnabled());
  EXPECT_TRUE(b->IsEnabled());

  // Sharing a controller doesn't share state. Only b gets the trigger, and a is disabled as well,
  // so a stays in Idle while b moves on.
  b->SetTrigger("Attack");
  world.Step(0.02f);
  EXPECT_TRUE(b->IsInState("Bite"));
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimationTemplateTest, AnInlineControllerAndNoControllerAreAccepted) {
  const InstantiateResult inlined =
      Build(std::string(R"({"type": "Animator", "controller": )") + Controller + "}");
  ASSERT_TRUE(inlined.Ok()) << inlined.error;
  EXPECT_EQ(inlined.root->GetComponent<Animator>()->GetCurrentStateName(), "Idle");

  const InstantiateResult bare = Build(R"({"type": "Animator"})");
  ASSERT_TRUE(bare.Ok()) << bare.error;
  EXPECT_EQ(bare.root->GetComponent<Animator>()->GetController(), nullptr);
  world.Step(0.02f);  // an idle animator is no trouble
}

TEST_F(AnimationTemplateTest, ABadControllerFailsTheTemplateNamingBothFiles) {
  struct Case {
    const char* entry;
    const char* error;
  };
  // The cases fail at different points: reading the file, parsing it, parsing an inline object
  // (named 'controller' for want of a path), a value of the wrong JSON type, and a bad plain field
  // beside a good controller.
  const Case cases[] = {
      {R"({"type": "Animator", "controller": "Entities/None.controller"})",
       "Entities/Monster.template: /components/0 (Animator): can not read 'Entities/None.controller': not "
       "found"},
      {R"({"type": "Animator", "controller": "Entities/Broken.controller"})",
       "Entities/Monster.template: /components/0 (Animator): Entities/Broken.controller: /states: a "
       "controller "
       "needs at least one state"},
      {R"({"type": "Animator", "controller": {"states": [{"name": "a", "clip": "x"}]}})",
       "Entities/Monster.template: /components/0 (Animator): controller: /states/0/clip: no clip 'x'"},
      {R"({"type": "Animator", "controller": 3})",
       "Entities/Monster.template: /components/0 (Animator): field 'controller': expected an asset path or a "
       "controller object"},
      {R"({"type": "Animator", "controller": "Entities/Monster.controller", "speed": "fast"})",
       "Entities/Monster.template: /components/0 (Animator) field 'speed': expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const InstantiateResult result = Build(c.entry);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, c.error);
    // A failed build must leave no half-made object behind. The world is shared by the cases, so a
    // leftover would also show in the later ones.
    EXPECT_EQ(world.ObjectCount(), 0u);
  }
  // A broken file is not kept: fixed, it loads.
  files["Entities/Broken.controller"] = Controller;
  EXPECT_TRUE(Build(R"({"type": "Animator", "controller": "Entities/Broken.controller"})").Ok());
}

}  // namespace
}  // namespace Engine
