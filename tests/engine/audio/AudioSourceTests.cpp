/*
 * Checks when an AudioSource counts as playing and how it is built from template text. The first
 * test makes sources directly and switches their object, mute flag and enabled flag. The others go
 * through Build, which parses a template and instantiates it into a world, and they look at the
 * resulting component or at the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"

namespace Engine {
namespace {

// The registry knows just the audio components, so a template used here can not contain other
// types. A parse error comes back in the same result type as a failed instantiation, which gives
// the tests one place to look.
InstantiateResult Build(World& world, std::string_view text) {
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  const TemplateAsset::ParseResult parsed = TemplateAsset::Parse("Entities/Test.template", std::string(text));
  if (!parsed.asset) return InstantiateResult{nullptr, parsed.error};
  return Instantiate(*parsed.asset, world, nullptr, registry, AssetLoader{});
}

TEST(AudioSource, PlaysOnEnableAndMuteKeepsItPlaying) {
  World world;
  Object& pool = world.CreateObject("UnderWater");
  pool.SetActive(false);
  AudioSourceSettings settings;
  settings.clip = "Sounds/underwater.ogg";
  settings.loop = true;
  AudioSource& source = pool.AddComponent<AudioSource>(settings);
  AudioSource& silent = pool.AddComponent<AudioSource>();  // no clip: nothing to play
  // Both sources were added while the object was inactive, so this call is what starts the one
  // that has a clip.
  pool.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(silent.IsPlaying());

  source.SetMute(true);
  EXPECT_TRUE(source.GetMute());
  EXPECT_TRUE(source.IsPlaying()) << "muting silences the source, it does not stop it";
  // The setter clamps 3 to 1, whereas a template with a volume out of range is refused in the last
  // test.
  source.SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, IsBuiltFromItsTemplateFields) {
  World world;
  const InstantiateResult result = Build(world, R"({
    "name": "Player",
    "components": [ { "type": "AudioSource", "clip": "Sounds/swim.ogg", "mute": true, "loop": true,
                      "volume": 0.5, "spatialBlend": 1 } ] })");
  ASSERT_TRUE(result.Ok()) << result.error;
  const AudioSource* swim = result.root->GetComponent<AudioSource>();
  ASSERT_NE(swim, nullptr);
  EXPECT_EQ(swim->GetClip(), "Sounds/swim.ogg");
  EXPECT_TRUE(swim->GetMute());
  EXPECT_TRUE(swim->GetSettings().loop);
  EXPECT_FLOAT_EQ(swim->GetVolume(), 0.5f);
  EXPECT_FLOAT_EQ(swim->GetSettings().spatialBlend, 1.0f);
  EXPECT_TRUE(swim->IsPlaying());
}

TEST(AudioSource, TemplateFieldsOutOfRangeNameTheFieldAndBuildNothing) {
  struct Case {
    std::string_view component;
    std::string_view expected;  // after "Entities/Test.template: /components/0 "
  };
  // The lower limit of maxDistance is the minDistance of the same component, which is why the
  // message says 10.
  const Case cases[] = {
      {R"({ "type": "AudioSource", "volume": 1.5 })",
       "(AudioSource): field 'volume' must be between 0 and 1, got 1.5"},
      {R"({ "type": "AudioSource", "minDistance": 10, "maxDistance": 5 })",
       "(AudioSource): field 'maxDistance' must be at least 10, got 5"},
  };
  for (const Case& c : cases) {
    World world;
    // An object from before the failed build: a count of 1 afterwards shows that nothing of the
    // template was left behind and nothing else was removed.
    world.CreateObject("Existing");
    const InstantiateResult result =
        Build(world, R"({ "children": [ { "components": [ )" + std::string(c.component) + " ] } ] }");
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, "Entities/Test.template: /children/0/components/0 " + std::string(c.expected));
    EXPECT_EQ(world.ObjectCount(), 1u);
  }
}

}  // namespace
}  // namespace Engine
