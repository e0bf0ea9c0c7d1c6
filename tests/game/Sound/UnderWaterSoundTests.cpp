/*
 * Checks that a script on an object keeps the AudioSource beside it muted or unmuted as the
 * "Sound" group is. Tests that need a game build a SoundTestGame, add the script to an object in
 * its world and step a frame so that it starts and subscribes. Later changes are announced with
 * MusicStateChangedEventArgs, and the number of subscribers to that event shows whether the script
 * is listening. The remaining cases cover destruction, shutdown, a world without a game, an object
 * without a source, and creation from a template.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SoundTestGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Event/MusicStateChangedEventArgs.h"
#include "game/Sound/SoundExtension.h"
#include "game/Sound/UnderWaterSound.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

constexpr const char* kRegisterFailed = "注册时间发生错误,请从Start场景运行";
constexpr const char* kUnregisterFailed = "注销事件发生错误,请从Start场景运行";

// The script does its work on the next step of the world, so a caller can still set up the source
// or the groups after this returns.
Engine::Object& AddAmbience(Engine::World& world) {
  Engine::Object& water = world.CreateObject("Water");
  water.AddComponent<Engine::AudioSource>();
  water.AddComponent<UnderWaterSound>();
  return water;
}

// FireNow delivers before it returns, so callers can check the source at once without stepping a
// frame.
void FireMusicStateChanged() {
  auto& events = GameEntry::Event();
  events.FireNow(nullptr, events.Acquire<MusicStateChangedEventArgs>());
}

TEST(UnderWaterSoundTests, SourceTakesTheWorldSoundMuteStateWhenItStarts) {
  // Both values are run, since a source left at its default would pass one of them by chance.
  for (bool muted : {true, false}) {
    SCOPED_TRACE(muted);
    Testing::SoundTestGame sound;
    SoundExtension::Mute(sound.Sound(), "Sound", muted);
    SoundExtension::Mute(sound.Sound(), "Music", !muted);  // only the world sounds count
    Engine::Object& water = AddAmbience(sound.Game().World());
    sound.Step();
    EXPECT_EQ(water.GetComponent<Engine::AudioSource>()->GetMute(), muted);
    EXPECT_EQ(GameEntry::Event().Count(MusicStateChangedEventArgs::EventId), 1u);
  }
}

TEST(UnderWaterSoundTests, MusicStateEventSetsTheSourceToTheWorldSoundStateAndSaysSo) {
  Testing::SoundTestGame sound;
  Engine::Object& water = AddAmbience(sound.Game().World());
  sound.Step();
  auto* source = water.GetComponent<Engine::AudioSource>();
  ASSERT_FALSE(source->GetMute());

  // The sink is made after the script has started, so it holds just the lines written from here
  // on.
  Framework::TestLogSink log;
  SoundExtension::Mute(sound.Sound(), "Sound", true);
  FireMusicStateChanged();
  EXPECT_TRUE(source->GetMute());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "音乐状态改变为：True"));

  SoundExtension::Mute(sound.Sound(), "Sound", false);
  FireMusicStateChanged();
  EXPECT_FALSE(source->GetMute());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "音乐状态改变为：False"));
}

TEST(UnderWaterSoundTests, DestroyedScriptUnsubscribesQuietly) {
  Testing::SoundTestGame sound;
  Engine::Object& water = AddAmbience(sound.Game().World());
  sound.Step();
  Framework::TestLogSink log;
  sound.Game().World().Destroy(water);
  sound.Step();
  EXPECT_EQ(GameEntry::Event().Count(MusicStateChangedEventArgs::EventId), 0u);
  EXPECT_FALSE(log.ContainsText(kUnregisterFailed));
  FireMusicStateChanged();  // reaches nobody, touches no freed script
}

TEST(UnderWaterSoundTests, GameShuttingDownAroundTheScriptIsNoFailure) {
  // The sink stands outside the block so that it outlives the game and catches what is logged
  // while the game is torn down.
  Framework::TestLogSink log;
  {
    Testing::SoundTestGame sound;
    AddAmbience(sound.Game().World());
    sound.Step();
  }
  EXPECT_FALSE(log.ContainsText(kUnregisterFailed));
}

TEST(UnderWaterSoundTests, SceneRunWithoutTheGameSaysSoAndLeavesTheSourceAlone) {
  // A game left over by another test would let the script register, and the messages expected
  // below would not come.
  ASSERT_FALSE(GameEntry::IsReady());
  Framework::TestLogSink log;
  auto world = std::make_unique<Engine::World>(1);
  Engine::Object& water = AddAmbience(*world);
  water.GetComponent<Engine::AudioSource>()->SetMute(false);
  world->Step(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, kRegisterFailed));
  EXPECT_FALSE(water.GetComponent<Engine::AudioSource>()->GetMute());
  // With no game to unsubscribe from, the destroyed script does report it, unlike in the shutdown
  // case above.
  world->Destroy(water);
  world->Step(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, kUnregisterFailed));
}

TEST(UnderWaterSoundTests, ScriptWithoutASourceWarnsButStillListens) {
  Testing::SoundTestGame sound;
  Framework::TestLogSink log;
  Engine::Object& bare = sound.Game().World().CreateObject("Bare");
  bare.AddComponent<UnderWaterSound>();
  SoundExtension::Mute(sound.Sound(), "Sound", true);
  sound.Step();
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "UnderWaterSound on 'Bare' has no AudioSource to keep in step."));
  // The event now reaches a script with no source to set; it has to get through that and stay
  // subscribed.
  FireMusicStateChanged();
  EXPECT_EQ(GameEntry::Event().Count(MusicStateChangedEventArgs::EventId), 1u);
}

TEST(UnderWaterSoundTests, TemplatesNameTheScriptWithoutFields) {
  Testing::SoundTestGame sound;
  sound.Assets().Write("Ambience.template", R"({
    "name": "Water",
    "components": [{"type": "AudioSource", "clip": "Assets/GameMain/Sounds/Skill.ogg"}, {"type": "UnderWaterSound"}]
  })");
  sound.Assets().Write("Misspelt.template", R"({
    "name": "Water",
    "components": [{"type": "UnderWaterSound", "group": "Sound"}]
  })");
  auto& host = sound.Game().Host();
  // The template gives no mute value, so a muted source after the step shows that the script was
  // made from its type name and ran.
  SoundExtension::Mute(sound.Sound(), "Sound", true);
  auto built = host.Templates().Instantiate("Ambience.template", host.World(), nullptr, host.Components());
  ASSERT_TRUE(built.Ok()) << built.error;
  sound.Step();
  EXPECT_TRUE(built.root->GetComponent<Engine::AudioSource>()->GetMute());

  auto refused = host.Templates().Instantiate("Misspelt.template", host.World(), nullptr, host.Components());
  EXPECT_FALSE(refused.Ok());
  EXPECT_NE(refused.error.find("group"), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace Zavrin
