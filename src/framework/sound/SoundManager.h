#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "framework/base/Module.h"
#include "framework/sound/PlaySoundErrorCode.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SceneAudioSources.h"
#include "framework/sound/SoundAgent.h"
#include "framework/sound/SoundGroup.h"

namespace Engine {
class Object;
class World;
}  // namespace Engine

namespace Framework {

class AudioBackend;
class ClipLoader;
class EventPool;

/// Sound groups, play requests and fades. A play request returns a serial id at once and
/// loads its clip; the first update after the clip arrived starts the sound or fails it, and
/// the outcome is fired (queued) as PlaySoundSuccessEventArgs or PlaySoundFailureEventArgs
/// with the request's user data. Fades run in real seconds, so music keeps fading on a pause
/// screen that stops game time. Backend, loader and event pool must outlive the manager.
class SoundManager final : public Module {
 public:
  SoundManager(AudioBackend& backend, ClipLoader& clips, EventPool& events);
  ~SoundManager() override;

  int Priority() const override { return ModulePriority::Sound; }
  std::string_view Name() const override { return "Sound"; }
  /// Advances fades and bound positions (realDt), then starts the sounds whose clips arrived,
  /// then plays the world's audio sources and places the listener at its main camera.
  void Update(float dt, float realDt) override;
  /// Silences everything at once.
  void Shutdown() override;

  // The world's own sounds -------------------------------------------------------------------
  /// The world whose audio sources play (in `sceneSourceGroup`, which sets their volume and
  /// mute) and whose main camera is the listener of 3D voices; nullptr: neither.
  void SetWorld(Engine::World* world, std::string sceneSourceGroup = {});
  /// Voices playing for the world's audio sources.
  std::size_t SceneSourceVoiceCount() const { return m_SceneSources.VoiceCount(); }

  // Groups -----------------------------------------------------------------------------------
  /// False (and an error) for an empty name, a name already taken, or agentCount < 1.
  bool AddSoundGroup(std::string_view name, bool avoidBeingReplacedBySamePriority = false, bool mute = false,
                     float volume = 1.0f, int agentCount = 1);
  bool HasSoundGroup(std::string_view name) const { return FindGroup(name) != nullptr; }
  /// nullptr when absent.
  SoundGroup* GetSoundGroup(std::string_view name) { return FindGroup(name); }
  std::size_t GetSoundGroupCount() const { return m_Groups.size(); }

  // Playing ----------------------------------------------------------------------------------
  /// Requests a sound; returns its serial id (distinct, increasing, never 0). Of the sounds
  /// whose clips are ready at one update, higher `loadPriority` starts first; `params.priority`
  /// decides which sound gives way in a full group.
  int PlaySound(std::string_view soundAssetName, std::string_view soundGroupName, int loadPriority = 0,
                const PlaySoundParams& params = {}, void* userData = nullptr);
  /// The sound follows `bindingObject` (nullptr: none) and stops if the object is destroyed.
  int PlaySound(std::string_view soundAssetName, std::string_view soundGroupName, int loadPriority,
                const PlaySoundParams& params, Engine::Object* bindingObject, void* userData = nullptr);
  /// The sound sits at a fixed world position.
  int PlaySound(std::string_view soundAssetName, std::string_view soundGroupName, int loadPriority,
                const PlaySoundParams& params, const Engine::Vec3& worldPosition, void* userData = nullptr);

  /// Stops a playing sound over fadeOutSeconds (real time; 0: at once) or cancels a loading
  /// one. False when the serial id names neither (already ended, unknown).
  bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
  /// Every playing sound of every group, each with the fade.
  void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
  /// Cancels every request whose sound has not started; no outcome is reported for them.
  void StopAllLoadingSounds();
  bool IsLoadingSound(int serialId) const;
  /// True while the sound plays, fading out or paused included.
  bool IsPlayingSound(int serialId) const { return FindAgent(serialId) != nullptr; }
  /// Serial ids of the requests still loading, oldest first.
  std::vector<int> GetAllLoadingSoundSerialIds() const;
  /// False when the serial id names no playing sound.
  bool PauseSound(int serialId);
  bool ResumeSound(int serialId);
  /// The agent playing the sound (to read or change its volume and mute in the group), or
  /// nullptr; valid until the sound ends.
  SoundAgent* GetPlayingSound(int serialId) { return FindAgent(serialId); }

 private:
  struct Request {
    int serialId;
    std::string assetName;
    std::string groupName;
    int loadPriority;
    PlaySoundParams params;
    SoundPlacement placement;
    void* userData;
    double requestedAt;  // real seconds on the manager's clock
    enum class State { Loading, Ready, Failed } state = State::Loading;
    std::string loadError;  // when Failed
  };

  int Enqueue(std::string_view soundAssetName, std::string_view soundGroupName, int loadPriority,
              const PlaySoundParams& params, const SoundPlacement& placement, void* userData);
  void OnClipLoaded(int serialId, bool ok, const std::string& bytesOrError);
  void Start(const Request& request);
  void Fail(const Request& request, PlaySoundErrorCode code, std::string message);
  SoundGroup* FindGroup(std::string_view name) const;
  SoundAgent* FindAgent(int serialId) const;

  void PlaceListener();

  AudioBackend& m_Backend;
  ClipLoader& m_Clips;
  Engine::World* m_World = nullptr;
  std::string m_SceneSourceGroup;
  SceneAudioSources m_SceneSources;
  bool m_ListenerPlaced = false;
  Engine::Vec3 m_ListenerPosition{0.0f};
  Engine::Vec3 m_ListenerForward{0.0f};
  EventPool& m_Events;
  std::vector<std::unique_ptr<SoundGroup>> m_Groups;
  std::vector<Request> m_Loading;  // in request order
  // Loads may complete after the manager is gone (a loader's queue outlives a test's manager).
  std::shared_ptr<SoundManager*> m_Self = std::make_shared<SoundManager*>(this);
  int m_LastSerialId = 0;
  std::uint64_t m_StartCount = 0;
  double m_RealTime = 0.0;
};

}  // namespace Framework
