#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventPool.h"
#include "framework/sound/FakeClipLoader.h"
#include "framework/sound/NullAudioBackend.h"
#include "framework/sound/PlaySoundFailureEventArgs.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"
#include "framework/sound/SoundManager.h"

namespace Framework::Testing {

/// A sound manager on the recording backend with in-memory clips "A.ogg", "B.ogg",
/// "C.ogg", "Music/Theme.mp3" and "Music/Boss.mp3"; outcome events are copied as they arrive.
class SoundTest : public ::testing::Test {
 protected:
  struct Outcome {
    int serialId;
    std::string asset;
    std::string group;
    bool success;
    PlaySoundErrorCode code;
    std::string message;
    void* userData;
  };

  SoundTest() {
    for (const char* clip : {"A.ogg", "B.ogg", "C.ogg", "Music/Theme.mp3", "Music/Boss.mp3"}) clips.Add(clip);
    events.Subscribe(PlaySoundSuccessEventArgs::EventId, this, &SoundTest::OnSuccess);
    events.Subscribe(PlaySoundFailureEventArgs::EventId, this, &SoundTest::OnFailure);
  }

  /// One frame of `realDt` real seconds with game time stopped, then the event dispatch.
  void Step(float realDt = 0.1f) {
    sound.Update(0.0f, realDt);
    events.Update(0.0f, realDt);
  }

  /// The backend's voice id of a playing sound, 0 when it is not playing.
  int VoiceIdOf(int serialId) {
    const SoundAgent* agent = sound.GetPlayingSound(serialId);
    return agent != nullptr ? agent->GetVoiceId() : 0;
  }
  /// The backend's view of a voice (it keeps stopped ones too).
  const NullAudioBackend::Voice& Voice(int voiceId) {
    const auto* voice = backend.FindVoice(voiceId);
    EXPECT_NE(voice, nullptr) << "voice " << voiceId;
    static const NullAudioBackend::Voice none;
    return voice != nullptr ? *voice : none;
  }

  void OnSuccess(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const PlaySoundSuccessEventArgs&>(e);
    outcomes.push_back({args.SerialId,
                        args.SoundAssetName,
                        args.SoundGroupName,
                        true,
                        PlaySoundErrorCode::AssetLoadFailure,
                        {},
                        args.UserData});
  }
  void OnFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const PlaySoundFailureEventArgs&>(e);
    outcomes.push_back({args.SerialId, args.SoundAssetName, args.SoundGroupName, false, args.ErrorCode,
                        args.ErrorMessage, args.UserData});
  }

  NullAudioBackend backend;
  FakeClipLoader clips;
  EventPool events;
  SoundManager sound{backend, clips, events};
  std::vector<Outcome> outcomes;
};

}  // namespace Framework::Testing
