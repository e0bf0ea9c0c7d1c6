/*
 * Checks the Animation component, which plays one named clip at a time, first on its own and then
 * built from a template. The fixture's door has a short clip that ends and a looping one; tests
 * start, stop or replace clips and let time pass by stepping the world. The template test reads
 * clips from JSON and checks the defaults and the errors for wrong fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationTemplates.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"

namespace Engine {
namespace {

AnimationClip Clip(std::string name, float length, bool loop) {
  return AnimationClip{std::move(name), length, loop, {}};
}

struct AnimationFixture : ::testing::Test {
  World world;
  Object& door = world.CreateObject("HomeDoor");
  // Automatic play is off, so nothing runs until a test asks for it.
  Animation& animation = door.AddComponent<Animation>(
      std::vector<AnimationClip>{Clip("Open", 0.5f, false), Clip("Idle", 1.0f, true)}, "", false);
  // Adds 0.5 before cutting to a whole number, so a quotient that comes out just under 20 still
  // gives 20 steps: 0.4 s is 20 steps, 0.2 s is 10.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.Step(0.02f);
  }
};

TEST_F(AnimationFixture, AClipThatDoesNotLoopStopsAfterItsLength) {
  EXPECT_FALSE(animation.IsPlaying());
  ASSERT_TRUE(animation.Play("Open"));
  EXPECT_TRUE(animation.IsPlaying("Open"));
  EXPECT_FALSE(animation.IsPlaying("Idle"));
  Seconds(0.4f);
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_NEAR(animation.GetTime(), 0.4f, 1e-4f);
  // Now 0.6 s have passed, beyond the 0.5 s length. A finished clip leaves no playing clip and a
  // time of 0, not its last time.
  Seconds(0.2f);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(animation.GetPlayingClip(), nullptr);
  EXPECT_EQ(animation.GetTime(), 0.0f);
}

TEST_F(AnimationFixture, ALoopPlaysUntilStoppedAndGameTimeDrivesIt) {
  animation.Play("Idle");
  Seconds(5.0f);
  EXPECT_TRUE(animation.IsPlaying("Idle"));
  animation.Stop();
  EXPECT_FALSE(animation.IsPlaying());

  animation.Play("Open");
  // The world still makes its 100 steps, but at scale 0 the clip's time doesn't advance, so a clip
  // of 0.5 s outlasts them.
  world.SetTimeScale(0.0f);
  Seconds(2.0f);
  EXPECT_TRUE(animation.IsPlaying("Open"));  // a paused game holds the door half open
}

TEST_F(AnimationFixture, UnknownNamesChangeNothingAndTheDefaultIsTheFirstClip) {
  animation.Play("Idle");
  // A failed Play reports false and leaves the current clip running.
  EXPECT_FALSE(animation.Play("Close"));
  EXPECT_TRUE(animation.IsPlaying("Idle"));
  EXPECT_TRUE(animation.Play());
  EXPECT_TRUE(animation.IsPlaying("Open"));
  animation.SetDefaultClip("Idle");
  animation.Play();
  EXPECT_TRUE(animation.IsPlaying("Idle"));
  animation.AddClip(Clip("Idle", 2.0f, false));  // replaces, and stops what played
  EXPECT_EQ(animation.GetClips().size(), 2u);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(animation.FindClip("Idle")->length, 2.0f);
}

TEST_F(AnimationFixture, PlayingAutomaticallyStartsWhenTheObjectComesBackAndDeactivationStops) {
  animation.SetPlayAutomatically(true);
  animation.SetDefaultClip("Idle");
  door.SetActive(false);
  EXPECT_FALSE(animation.IsPlaying());
  // Activation reads the settings as they are now, so the default clip chosen after creation is
  // the one that starts.
  door.SetActive(true);
  EXPECT_TRUE(animation.IsPlaying("Idle"));
  Object& empty = world.CreateObject("Empty");
  // Without clips there is no default to fall back on, so Play reports false.
  EXPECT_FALSE(empty.AddComponent<Animation>().Play());
}

TEST(AnimationClipTemplate, ClipsAndFieldsAreReadAndMistakesNamed) {
  ComponentRegistry registry;
  RegisterAnimationComponents(registry);
  // The caller owns the world, because the result's root points to an object inside it. The clips
  // are written in the template itself, so an empty loader is enough.
  auto build = [&](World& world, std::string_view entry) {
    const std::string text = R"({"name": "Door", "components": [)" + std::string(entry) + "]}";
    TemplateAsset::ParseResult parsed = TemplateAsset::Parse("Entities/Door.template", text);
    EXPECT_TRUE(parsed.asset) << parsed.error;
    return Instantiate(*parsed.asset, world, nullptr, registry, AssetLoader{});
  };
  {
    World world;
    const InstantiateResult ok = build(world, R"({"type": "Animation", "clip": "Open",
        "clips": [{"name": "Idle", "loop": true}, {"name": "Open", "length": 0.5}]})");
    ASSERT_TRUE(ok.Ok()) << ok.error;
    const Animation& animation = *ok.root->GetComponent<Animation>();
    EXPECT_TRUE(animation.IsPlaying("Open"));  // plays automatically unless told otherwise
    EXPECT_TRUE(animation.FindClip("Idle")->loop);
    // The entry gives no length for Idle, so this is the default of one second.
    EXPECT_FLOAT_EQ(animation.FindClip("Idle")->length, 1.0f);
  }
  struct Case {
    std::string_view entry;
    std::string_view error;
  };
  const Case cases[] = {
      {R"({"type": "Animation", "clips": {"name": "Open"}})", "field 'clips': expected a list"},
      {R"({"type": "Animation", "clips": [{"length": 1}]})",
       "field 'clips[0]': expected an object with a non-empty"},
      {R"({"type": "Animation", "clips": [{"name": "Open", "length": 0}]})", "\"length\" must be a number"},
      {R"({"type": "Animation", "clips": [{"name": "Open", "loop": 1}]})", "\"loop\" must be true or false"},
      {R"({"type": "Animation", "clips": [{"name": "Open"}], "clip": "Close"})", "no clip named 'Close'"},
  };
  // A new world for each entry keeps one failure from affecting the next. Only fragments are
  // compared, so the wording around them may change.
  for (const Case& c : cases) {
    World world;
    const InstantiateResult result = build(world, c.entry);
    EXPECT_FALSE(result.Ok()) << c.entry;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Entities/Door.template"), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace Engine
