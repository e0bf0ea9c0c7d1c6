#pragma once

namespace Framework {

/// How a sound plays; handed to SoundManager::PlaySound. Defaults are a plain 2D one-shot.
struct PlaySoundParams {
  float time = 0.0f;  // seconds into the clip to start at
  bool muteInSoundGroup = false;
  bool loop = false;
  /// Decides which sound gives way when every agent of the group is busy: higher wins.
  int priority = 0;
  float volumeInSoundGroup = 1.0f;  // 0..1, multiplied by the group's volume
  float fadeInSeconds = 0.0f;       // real seconds from silence to full volume
  float pitch = 1.0f;
  float panStereo = 0.0f;      // -1 left .. 1 right
  float spatialBlend = 0.0f;   // 0: 2D, 1: fully 3D
  float maxDistance = 100.0f;  // metres
  float dopplerLevel = 1.0f;
};

}  // namespace Framework
