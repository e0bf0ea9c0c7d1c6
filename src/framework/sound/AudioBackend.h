#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Framework {

/// How one voice starts. The sound manager fills it from the play request and its group.
struct VoiceParams {
  float volume = 1.0f;                   // 0..1, already group volume × volume in group × fade factor
  bool mute = false;                     // group or sound muted; `volume` is then 0 as well
  bool loop = false;                     //
  float startTime = 0.0f;                // seconds into the clip
  float pitch = 1.0f;                    // playback speed factor
  float panStereo = 0.0f;                // -1 left .. 1 right
  float spatialBlend = 0.0f;             // 0: plain 2D, 1: fully positioned in the world
  float maxDistance = 100.0f;            // metres at which a 3D voice has faded out
  float dopplerLevel = 1.0f;             //
  std::optional<Engine::Vec3> position;  // world position of a 3D voice
};

/// What actually makes noise. The desktop front end plays through SDL_mixer; headless runs
/// and tests use NullAudioBackend. The sound manager owns fades and priorities and only
/// tells the backend the resulting volume, so a backend stays a thin mixer wrapper.
/// Voice ids are the backend's own, positive and never reused while it lives.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// True once LoadClip succeeded for the path (a backend may keep decoded clips for the run).
  virtual bool HasClip(std::string_view clipPath) const = 0;
  /// Decodes the bytes of a clip file read from the assets; false (with a reason in `error`)
  /// when they are not a clip this backend can play.
  virtual bool LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) = 0;

  /// Starts a loaded clip; 0 when it could not start (no free mixer channel, unknown clip).
  virtual int PlayVoice(std::string_view clipPath, const VoiceParams& params) = 0;
  /// Cuts the voice off; an unknown or finished id is ignored.
  virtual void StopVoice(int voiceId) = 0;
  virtual void PauseVoice(int voiceId) = 0;
  virtual void ResumeVoice(int voiceId) = 0;
  virtual void SetVoiceVolume(int voiceId, float volume) = 0;
  virtual void SetVoiceMute(int voiceId, bool mute) = 0;
  /// World position of a 3D voice that follows an object.
  virtual void SetVoicePosition(int voiceId, const Engine::Vec3& position) = 0;
  /// False once the voice was stopped or a non-looping clip reached its end. A paused
  /// voice is still playing.
  virtual bool IsVoicePlaying(int voiceId) const = 0;
  /// Where 3D voices are heard from and the way the listener looks (for panning left or
  /// right); the sound manager places it at the main camera whenever that moves.
  virtual void SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) = 0;
  /// Once a frame after the manager's own update; realDt in real seconds.
  virtual void Update(float /*realDt*/) {}
};

}  // namespace Framework
