/*
 * Mirrors the mute state of the "Sound" group onto the object's audio source. Start finds the
 * source, subscribes to the event and copies a muted state; the handler copies the state again on
 * each event, and OnDestroy undoes the subscription. m_Events is set only after a successful
 * subscription, which is how OnDestroy knows whether there is one to undo.
 */
#include "game/Sound/UnderWaterSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Event/MusicStateChangedEventArgs.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

void UnderWaterSound::Start() {
  m_Started = true;
  m_AudioSource = GetObject().GetComponent<Engine::AudioSource>();
  if (m_AudioSource == nullptr) {
    Framework::Log::Warning("UnderWaterSound on '{0}' has no AudioSource to keep in step.",
                            GetObject().GetName());
  }
  // The readiness test must stay first, as it keeps Event() from being called without an entry
  // object.
  if (!GameEntry::IsReady() || !GameEntry::Event().Subscribe(MusicStateChangedEventArgs::EventId, this,
                                                             &UnderWaterSound::OnMusicStateChanged)) {
    Framework::Log::Info("注册时间发生错误,请从Start场景运行");
    return;
  }
  m_Events = &GameEntry::Event();
  // Only ever mutes: a source that its asset has muted stays so until the first event.
  if (m_AudioSource != nullptr && SoundExtension::IsMuted(GameEntry::Sound(), "Sound"))
    m_AudioSource->SetMute(true);
}

void UnderWaterSound::OnMusicStateChanged(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  // The state is read from the group, not from the event, so the group must be switched before the
  // event is handled.
  const bool muted = SoundExtension::IsMuted(GameEntry::Sound(), "Sound");
  Framework::Log::Info("音乐状态改变为：{0}", muted);
  if (m_AudioSource != nullptr) m_AudioSource->SetMute(muted);
}

void UnderWaterSound::OnDestroy() {
  if (!m_Started) return;  // never ran: it subscribed to nothing
  const int id = MusicStateChangedEventArgs::EventId;
  if (m_Events != nullptr) {
    // A pool that has shut down has already dropped every subscription; nothing is left to undo.
    if (!m_Events->Check(id, this, &UnderWaterSound::OnMusicStateChanged)) return;
    // A failed unsubscribe falls through to the same message as a start that never subscribed.
    if (m_Events->Unsubscribe(id, this, &UnderWaterSound::OnMusicStateChanged)) return;
  }
  Framework::Log::Info("注销事件发生错误,请从Start场景运行");
}

}  // namespace Zavrin
