// The world's own sounds through the sound manager: the audio sources placed in a scene play
// through the backend under their group's volume and mute, and the listener of 3D voices sits at
// the main camera.

#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/log/Log.h"

namespace Framework::Testing {
namespace {

// Adds a world to the sound fixture and ties its audio sources to the group "Sound". Step()
// updates the sound manager and the events but not the world, so a test that needs the world to
// move on must step it itself.
class WorldSounds : public SoundTest {
 protected:
  WorldSounds() {
    sound.AddSoundGroup("Sound", false, false, 0.5f, 4);
    sound.SetWorld(&world, "Sound");
  }
  // Places a source at (3, 4, 5) with volume 0.8. The object belongs to the world, so the returned
  // reference is good only until that object is destroyed.
  Engine::AudioSource& Source(const char* clip, bool loop, float spatialBlend = 0.0f) {
    Engine::Object& object = world.CreateObject("Ambient");
    object.GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    Engine::AudioSourceSettings settings;
    settings.clip = clip;
    settings.loop = loop;
    settings.volume = 0.8f;
    settings.spatialBlend = spatialBlend;
    return object.AddComponent<Engine::AudioSource>(settings);
  }
  /// The voice of the clip while it plays, else nullptr.
  const NullAudioBackend::Voice* Playing(const char* clip) {
    // The latest voice is the one to look at, because a source that is stopped and started again
    // can leave an older voice of the same clip in the backend, which keeps stopped ones.
    const NullAudioBackend::Voice* voice = backend.FindLatestVoice(clip);
    return voice != nullptr && voice->playing ? voice : nullptr;
  }

  Engine::World world;
};

TEST_F(WorldSounds, AScenesLoopPlaysUnderItsGroupAndFollowsItsMute) {
  Engine::AudioSource& source = Source("A.ogg", true);
  Step();
  Step();
  const NullAudioBackend::Voice* voice = Playing("A.ogg");
  ASSERT_NE(voice, nullptr) << "a playing source gets a voice once its clip has loaded";
  EXPECT_TRUE(voice->params.loop);
  EXPECT_FLOAT_EQ(voice->volume, 0.4f) << "the group's 0.5 times the source's 0.8";
  EXPECT_FALSE(voice->mute);

  struct Case {
    bool groupMute;
    bool sourceMute;
    bool heard;
  };
  // Either mute alone must silence the voice, yet it has to go on playing, so muting is not the
  // same as stopping. The last case clears both mutes, which leaves the source audible for the
  // steps below.
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    sound.GetSoundGroup("Sound")->SetMute(c.groupMute);
    source.SetMute(c.sourceMute);
    Step();
    ASSERT_NE(Playing("A.ogg"), nullptr);
    EXPECT_EQ(Playing("A.ogg")->mute, !c.heard) << c.groupMute << c.sourceMute;
  }
  EXPECT_EQ(sound.SceneSourceVoiceCount(), 1u) << "one voice however often it is looked at";

  source.GetObject().SetActive(false);
  Step();
  EXPECT_EQ(Playing("A.ogg"), nullptr) << "a source switched off goes quiet";
  source.GetObject().SetActive(true);  // plays on awake again
  Step();
  ASSERT_NE(Playing("A.ogg"), nullptr);
  world.Destroy(source.GetObject());
  // Lets the world carry out the removal before the sound manager looks at its sources again.
  world.Step(0.02f);
  Step();
  EXPECT_EQ(Playing("A.ogg"), nullptr) << "nor does one that has gone";
  EXPECT_EQ(sound.SceneSourceVoiceCount(), 0u);
}

TEST_F(WorldSounds, AClipThatIsNoLoopStopsItsSourceAndABrokenOneIsToldOnce) {
  // Ten steps of 0.1 seconds make 1 second, well past this clip's 0.3.
  backend.SetClipLength("B.ogg", 0.3f);
  Engine::AudioSource& once = Source("B.ogg", false);
  Engine::AudioSource& missing = Source("Missing.ogg", true);
  // Must exist before the first Step(), or the warning about the missing clip could go by
  // uncounted.
  Framework::TestLogSink log;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(once.IsPlaying()) << "played to its end";
  EXPECT_EQ(sound.SceneSourceVoiceCount(), 0u);
  // A clip that fails to load leaves its source marked as playing, although it has no voice.
  EXPECT_TRUE(missing.IsPlaying());
  EXPECT_EQ(log.Count(Framework::LogLevel::Warning), 1u);
  // One load for each clip: the failed one is not asked for again in the later frames.
  EXPECT_EQ(clips.LoadCount(), 2);
}

TEST_F(WorldSounds, TheListenerFollowsTheMainCameraAndPositionalSourcesTheirObject) {
  Engine::Object& eye = world.CreateObject("Main Camera");
  // The listener looks for the main camera, so the object gets both the tag and a Camera.
  eye.SetTag(std::string(Engine::Camera::MainCameraTag));
  eye.AddComponent<Engine::Camera>();
  eye.GetTransform().SetPosition({10.0f, 20.0f, -30.0f});
  // A spatial blend of 1 makes the source positional, so its voice must carry a position.
  Engine::AudioSource& source = Source("C.ogg", true, 1.0f);
  Step();
  Step();
  EXPECT_EQ(backend.ListenerPosition(), Engine::Vec3(10.0f, 20.0f, -30.0f));
  EXPECT_EQ(backend.ListenerForward(), eye.GetTransform().Forward());
  ASSERT_NE(Playing("C.ogg"), nullptr);
  ASSERT_TRUE(Playing("C.ogg")->params.position.has_value());
  EXPECT_EQ(*Playing("C.ogg")->params.position, Engine::Vec3(3.0f, 4.0f, 5.0f));

  eye.GetTransform().SetPosition({-1.0f, 2.0f, 3.0f});
  eye.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  source.GetObject().GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
  Step();
  EXPECT_EQ(backend.ListenerPosition(), Engine::Vec3(-1.0f, 2.0f, 3.0f));
  // A turn of 90 degrees about y points forward along +x; the tolerance allows for rounding in the
  // rotation.
  EXPECT_NEAR(backend.ListenerForward().x, 1.0f, 1e-5f);
  const auto& calls = backend.Calls();
  // Looks at the last recorded call, so a backend call recorded after the move in the same frame
  // would make this fail.
  EXPECT_TRUE(calls.back().kind == NullAudioBackend::CallKind::Position) << "the voice moved with its source";
}

}  // namespace
}  // namespace Framework::Testing
