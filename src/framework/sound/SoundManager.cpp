/*
 * Turns play requests into sounds on the agents of named groups. PlaySound queues a request and
 * returns its serial id; the clip loader's answer marks the request Ready or Failed; the next
 * Update takes the answered requests out of the queue and starts them or reports why not, through
 * a success or failure event. The serial id ties these steps together, first finding the request
 * in m_Loading and later the agent playing it. Update also drives the backend, the fades, the
 * scene's own audio sources and the listener.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/sound/AudioBackend.h"
#include "framework/sound/ClipLoader.h"
#include "framework/sound/PlaySoundFailureEventArgs.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"

namespace Framework {

SoundManager::SoundManager(AudioBackend& backend, ClipLoader& clips, EventPool& events)
    : m_Backend(backend), m_Clips(clips), m_SceneSources(backend, clips), m_Events(events) {}

// Shutdown stops voices through the backend, so the backend must still exist here.
SoundManager::~SoundManager() { Shutdown(); }

void SoundManager::Shutdown() {
  // With the queue empty, a loader answer that comes in later finds no request and is dropped.
  m_Loading.clear();
  StopAllLoadedSounds(0.0f);
  m_SceneSources.StopAll();
}

void SoundManager::SetWorld(Engine::World* world, std::string sceneSourceGroup) {
  // The voices belong to sources of the old world, so they go before the switch. Passing the same
  // world again changes just the group and lets them play on.
  if (world != m_World) m_SceneSources.StopAll();
  m_World = world;
  m_SceneSourceGroup = std::move(sceneSourceGroup);
  // Forces the next placement through to the backend, even if the new camera stands exactly where
  // the last one did.
  m_ListenerPlaced = false;
}

// Needs a world; Update checks m_World before calling.
void SoundManager::PlaceListener() {
  const Engine::Camera* camera = Engine::Camera::GetMain(*m_World);
  if (camera == nullptr) return;  // no view: the listener stays where the last one was
  const Engine::Transform& transform = camera->GetObject().GetTransform();
  const Engine::Vec3 position = transform.GetPosition();
  const Engine::Vec3 forward = transform.Forward();
  // Exact comparison: a camera that has not moved or turned costs no backend call.
  if (m_ListenerPlaced && position == m_ListenerPosition && forward == m_ListenerForward) return;
  m_ListenerPlaced = true;
  m_ListenerPosition = position;
  m_ListenerForward = forward;
  m_Backend.SetListener(position, forward);
}

bool SoundManager::AddSoundGroup(std::string_view name, bool avoidBeingReplacedBySamePriority, bool mute,
                                 float volume, int agentCount) {
  if (name.empty()) {
    Log::Error("Can not add a sound group without a name.");
    return false;
  }
  if (HasSoundGroup(name)) {
    Log::Error("Sound group '{0}' already exists.", name);
    return false;
  }
  if (agentCount < 1) {
    Log::Error("Sound group '{0}' needs at least one agent, not {1}.", name, agentCount);
    return false;
  }
  // Each group is allocated on its own so that its address holds when m_Groups grows; its agents
  // keep a pointer to it.
  m_Groups.push_back(std::make_unique<SoundGroup>(std::string(name), avoidBeingReplacedBySamePriority, mute,
                                                  volume, agentCount, m_Backend));
  return true;
}

int SoundManager::PlaySound(std::string_view soundAssetName, std::string_view soundGroupName,
                            int loadPriority, const PlaySoundParams& params, void* userData) {
  // The empty placement means neither an object to follow nor a point in the world. The other
  // overloads differ from this one just in the placement they pass.
  return Enqueue(soundAssetName, soundGroupName, loadPriority, params, {}, userData);
}

int SoundManager::PlaySound(std::string_view soundAssetName, std::string_view soundGroupName,
                            int loadPriority, const PlaySoundParams& params, Engine::Object* bindingObject,
                            void* userData) {
  return Enqueue(soundAssetName, soundGroupName, loadPriority, params, SoundPlacement{bindingObject, {}},
                 userData);
}

int SoundManager::PlaySound(std::string_view soundAssetName, std::string_view soundGroupName,
                            int loadPriority, const PlaySoundParams& params,
                            const Engine::Vec3& worldPosition, void* userData) {
  return Enqueue(soundAssetName, soundGroupName, loadPriority, params, SoundPlacement{nullptr, worldPosition},
                 userData);
}

int SoundManager::Enqueue(std::string_view soundAssetName, std::string_view soundGroupName, int loadPriority,
                          const PlaySoundParams& params, const SoundPlacement& placement, void* userData) {
  const int serialId = ++m_LastSerialId;
  // Queued before the load is requested, because the loader may answer within the call and
  // OnClipLoaded looks the request up by serial id.
  m_Loading.push_back(Request{serialId,
                              std::string(soundAssetName),
                              std::string(soundGroupName),
                              loadPriority,
                              params,
                              placement,
                              userData,
                              m_RealTime,
                              Request::State::Loading,
                              {}});
  // A request for a missing group fails at the next update without loading anything.
  if (m_Backend.HasClip(soundAssetName) || !HasSoundGroup(soundGroupName)) {
    // Ready still waits for the next Update, so the caller holds the serial id before the success
    // or failure event is fired.
    m_Loading.back().state = Request::State::Ready;
  } else {
    std::weak_ptr<SoundManager*> self = m_Self;
    // Captures the serial id rather than the request, which may have left the queue by the time
    // the answer comes. loadPriority is not passed on here; it orders the starts in Update.
    m_Clips.LoadClip(soundAssetName, [self, serialId](bool ok, const std::string& bytesOrError) {
      if (auto manager = self.lock()) (*manager)->OnClipLoaded(serialId, ok, bytesOrError);
    });
  }
  return serialId;
}

// Records the outcome of a load; the sound itself starts in Update. When several requests wait for
// one clip, the first good answer decodes it and the later ones find it in the backend and skip
// that work.
void SoundManager::OnClipLoaded(int serialId, bool ok, const std::string& bytesOrError) {
  auto it = std::find_if(m_Loading.begin(), m_Loading.end(),
                         [&](const Request& r) { return r.serialId == serialId; });
  if (it == m_Loading.end()) return;  // stopped while loading
  std::string error = ok ? std::string() : bytesOrError;
  // Decoding now keeps the bytes out of the request; the backend keeps the decoded clip.
  if (ok && !m_Backend.HasClip(it->assetName) && !m_Backend.LoadClip(it->assetName, bytesOrError, &error))
    ok = false;
  it->state = ok ? Request::State::Ready : Request::State::Failed;
  it->loadError = std::move(error);
}

void SoundManager::Update(float /*dt*/, float realDt) {
  // Advanced first, so the durations reported by sounds started below include this frame.
  m_RealTime += realDt;
  // The order matters: the backend ends finished voices, then the agents notice and free their
  // slots, and after that the new requests look for an agent. Starting requests earlier could cut
  // off or refuse a sound although a slot was about to come free.
  m_Backend.Update(realDt);
  for (auto& group : m_Groups) {
    for (SoundAgent& agent : group->Agents()) agent.Update(realDt);
  }

  // Answered requests leave m_Loading before the first one starts, so none of them still counts as
  // loading when its event is fired.
  std::vector<Request> arrived;
  for (auto it = m_Loading.begin(); it != m_Loading.end();) {
    if (it->state == Request::State::Loading) {
      ++it;
    } else {
      arrived.push_back(std::move(*it));
      it = m_Loading.erase(it);
    }
  }
  // Higher loadPriority starts first and so gets first pick of the agents. The sort is stable,
  // which keeps equal ones in request order whichever clip arrived first: priorities 0, 5, 0 for
  // A, B, C start as B, A, C.
  std::stable_sort(arrived.begin(), arrived.end(),
                   [](const Request& a, const Request& b) { return a.loadPriority > b.loadPriority; });
  for (const Request& request : arrived) Start(request);

  if (m_World != nullptr) {
    // An unknown group name gives nullptr here, which plays the sources at their own volume,
    // unmuted.
    m_SceneSources.Update(*m_World, FindGroup(m_SceneSourceGroup));
    PlaceListener();
  }
}

void SoundManager::Start(const Request& request) {
  // Checked before the load state, because a request for a missing group was marked Ready without
  // its clip being loaded.
  SoundGroup* group = FindGroup(request.groupName);
  if (group == nullptr) {
    Fail(request, PlaySoundErrorCode::SoundGroupMissing,
         Text::Format("Can not play sound '{0}': sound group '{1}' does not exist.", request.assetName,
                      request.groupName));
    return;
  }
  if (request.state == Request::State::Failed) {
    Fail(request, PlaySoundErrorCode::AssetLoadFailure,
         Text::Format("Can not load sound asset '{0}': {1}", request.assetName, request.loadError));
    return;
  }
  // TakeAgent replaces this with its own reason when it finds no agent; the reason then picks the
  // wording of the message.
  PlaySoundErrorCode reason = PlaySoundErrorCode::LowerPriority;
  SoundAgent* agent = group->TakeAgent(request.params.priority, &reason);
  if (agent == nullptr) {
    Fail(request, reason,
         reason == PlaySoundErrorCode::SamePriority
             ? Text::Format("Can not play sound '{0}': every agent of sound group '{1}' plays a sound of "
                            "priority {2} or higher and the group keeps them from being replaced.",
                            request.assetName, request.groupName, request.params.priority)
             : Text::Format("Can not play sound '{0}': every agent of sound group '{1}' plays a sound of "
                            "higher priority than {2}.",
                            request.assetName, request.groupName, request.params.priority));
    return;
  }
  // The rising start number lets a group tell older sounds from newer ones of equal priority. A
  // refused start uses up a number too, which does no harm as just the order counts.
  if (!agent->Play(request.serialId, request.assetName, request.params, request.placement, ++m_StartCount,
                   request.userData)) {
    Fail(request, PlaySoundErrorCode::BackendFailure,
         Text::Format("Can not play sound '{0}': the audio backend could not start it.", request.assetName));
    return;
  }
  auto* args = m_Events.Acquire<PlaySoundSuccessEventArgs>();
  args->SerialId = request.serialId;
  args->SoundAssetName = request.assetName;
  args->SoundGroupName = request.groupName;
  // Real time, not game time. A request made after the clock reached 12.0 and started by an update
  // of 0.25 s reports 0.25, even if its clip was loaded already.
  args->Duration = static_cast<float>(m_RealTime - request.requestedAt);
  args->UserData = request.userData;
  m_Events.Fire(this, args);
}

void SoundManager::Fail(const Request& request, PlaySoundErrorCode code, std::string message) {
  // Passed as an argument rather than as the format, so braces in an asset name are not read as
  // placeholders. It has to be logged before the text is moved into the event below.
  Log::Warning("{0}", message);
  auto* args = m_Events.Acquire<PlaySoundFailureEventArgs>();
  args->SerialId = request.serialId;
  args->SoundAssetName = request.assetName;
  args->SoundGroupName = request.groupName;
  args->ErrorCode = code;
  args->ErrorMessage = std::move(message);
  args->UserData = request.userData;
  m_Events.Fire(this, args);
}

// A request still in the queue is simply removed: the fade time does not apply, neither event is
// fired, and a late loader answer is ignored. The result is false when the id belongs to neither a
// queued request nor an agent.
bool SoundManager::StopSound(int serialId, float fadeOutSeconds) {
  auto loading = std::find_if(m_Loading.begin(), m_Loading.end(),
                              [&](const Request& r) { return r.serialId == serialId; });
  if (loading != m_Loading.end()) {
    m_Loading.erase(loading);
    return true;
  }
  SoundAgent* agent = FindAgent(serialId);
  if (agent == nullptr) return false;
  agent->Stop(fadeOutSeconds);
  return true;
}

// Requests still in the queue are left alone and will start when their clips arrive;
// StopAllLoadingSounds drops those. Voices of scene sources are not touched either.
void SoundManager::StopAllLoadedSounds(float fadeOutSeconds) {
  for (auto& group : m_Groups) {
    for (SoundAgent& agent : group->Agents()) agent.Stop(fadeOutSeconds);
  }
}

void SoundManager::StopAllLoadingSounds() { m_Loading.clear(); }

// Also true for a request whose clip is ready or has failed, until the next Update takes it out of
// the queue.
bool SoundManager::IsLoadingSound(int serialId) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(),
                     [&](const Request& r) { return r.serialId == serialId; });
}

std::vector<int> SoundManager::GetAllLoadingSoundSerialIds() const {
  std::vector<int> ids;
  for (const Request& r : m_Loading) ids.push_back(r.serialId);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Reaches sounds that already have an agent. For one still loading it returns false and leaves no
// mark, so that sound will start unpaused.
bool SoundManager::PauseSound(int serialId) {
  SoundAgent* agent = FindAgent(serialId);
  if (agent != nullptr) agent->Pause();
  return agent != nullptr;
}

bool SoundManager::ResumeSound(int serialId) {
  SoundAgent* agent = FindAgent(serialId);
  if (agent != nullptr) agent->Resume();
  return agent != nullptr;
}

// Compares names exactly and gives nullptr for an unknown one; callers treat that as a normal
// case.
SoundGroup* SoundManager::FindGroup(std::string_view name) const {
  for (const auto& group : m_Groups) {
    if (group->GetName() == name) return group.get();
  }
  return nullptr;
}

SoundAgent* SoundManager::FindAgent(int serialId) const {
  // Free agents report serial id 0, so without this check a lookup of 0 would return an idle slot
  // as if it were playing.
  if (serialId <= 0) return nullptr;
  for (const auto& group : m_Groups) {
    for (SoundAgent& agent : group->Agents()) {
      if (agent.GetSerialId() == serialId) return &agent;
    }
  }
  return nullptr;
}

}  // namespace Framework
