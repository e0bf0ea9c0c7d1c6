#include "app/replay/ReplayPlayer.h"

#include <utility>

#include "app/check/StateHash.h"
#include "app/replay/ReplayInputs.h"
#include "app/replay/ReplaySenderPath.h"
#include "app/script/NativeEntryPoints.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Toggle.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/NativeMsgReceiver.h"

namespace Zavrin::App {

namespace {

using Kind = ReplayEvent::Kind;

}  // namespace

ReplayPlayer::ReplayPlayer(Replay replay, std::string name, Framework::FrameworkHost& host,
                           const NativeEntryPoints& natives, bool stopAtEnd)
    : m_Replay(std::move(replay)),
      m_Name(std::move(name)),
      m_Host(host),
      m_Natives(natives),
      m_StopAtEnd(stopAtEnd) {
  if (IsPlausibleScreen(m_Replay.screenWidth, m_Replay.screenHeight))
    m_Screen = Engine::Vec2(m_Replay.screenWidth, m_Replay.screenHeight);
  HoldScreen(host.World());
  if (m_Replay.settingsHash && *m_Replay.settingsHash != HashSettings(host.Setting())) {
    Framework::Log::Warning(
        "Replay '{0}': the settings differ from those the run was recorded with ({1}, now {2}); the "
        "game may go another way.",
        m_Name, HashHex(*m_Replay.settingsHash), HashHex(HashSettings(host.Setting())));
  }
  // While the world steps, the live native layer's messages would arrive on its own clock;
  // the recorded ones take their place. Between steps a message follows from a replayed input.
  MyGameNameSpace::NativeMsgReceiver::SetTap([this](std::string_view) { return !m_Stepping; });
  Framework::Log::Info("Replay '{0}': {1} inputs up to frame {2}, seed {3}.", m_Name, m_Replay.events.size(),
                       LastFrame(), m_Replay.seed);
}

ReplayPlayer::~ReplayPlayer() { MyGameNameSpace::NativeMsgReceiver::SetTap({}); }

std::int64_t ReplayPlayer::LastFrame() const {
  if (m_Replay.lastFrame) return *m_Replay.lastFrame;
  return m_Replay.events.empty() ? 0 : m_Replay.events.back().frame;
}

std::optional<int> ReplayPlayer::BeforeStep(Engine::World& world) {
  const std::int64_t frame = world.GetTime().frameCount + 1;
  if (m_StopAtEnd && frame > LastFrame()) {
    // Through the application, so every hook still finishes the run.
    world.GetApplication().Quit();
    return std::nullopt;
  }
  while (m_Next < m_Replay.events.size() && m_Replay.events[m_Next].frame <= frame) {
    const ReplayEvent& event = m_Replay.events[m_Next++];
    if (Apply(event) && event.kind == Kind::Screen) m_Screen = Engine::Vec2(event.x, event.y);
  }
  HoldScreen(world);
  if (!m_ToldEnd && m_Next == m_Replay.events.size() && frame >= LastFrame()) {
    m_ToldEnd = true;
    Framework::Log::Info("Replay '{0}': its inputs end at frame {1}; the game goes on without them.", m_Name,
                         LastFrame());
  }
  m_Stepping = true;
  return std::nullopt;
}

void ReplayPlayer::HoldScreen(Engine::World& world) {
  // The window lays the UI out on its own size when it opens or changes; the game must see the
  // screen it was recorded on, or pointers land elsewhere and cameras frame another view.
  if (!m_Screen) return;
  Engine::RenderSystem& render = world.GetSystem<Engine::RenderSystem>();
  if (render.GetScreenSize() != *m_Screen) render.SetScreenSize(*m_Screen);
}

void ReplayPlayer::AfterStep(Engine::World& /*world*/) { m_Stepping = false; }

int ReplayPlayer::Finish(Engine::World& /*world*/, int code) {
  m_Stepping = false;
  if (m_Missed > 0) {
    Framework::Log::Warning(
        "Replay '{0}': {1} of {2} inputs found nothing to act on: the game went another way.", m_Name,
        m_Missed, m_Next);
  }
  return code;
}

bool ReplayPlayer::Apply(const ReplayEvent& event) {
  switch (event.kind) {
    case Kind::Operation: return CallOperation(event);
    case Kind::Native:
      if (m_Natives.Call(event.name, event.argument)) return true;
      Miss(event, "no such native entry point");
      return false;
    case Kind::Message: return DeliverMessage(event);
    default:
      if (ApplyInputEvent(m_Host.World(), event)) return true;
      Miss(event, "no such stick, or no such screen");
      return false;
  }
}

bool ReplayPlayer::CallOperation(const ReplayEvent& event) {
  // The one on top, as a player sees it.
  Framework::UIForm* found = m_Host.UI().GetTopOpenUIFormOfLogic(event.name);
  if (found == nullptr) {
    Miss(event, "no such form open");
    return false;
  }
  Framework::UIFormLogic& logic = found->GetLogic();
  Engine::Object* sender = nullptr;
  if (!event.sender.empty()) {
    sender = FindObjectAtPath(logic.GetObject(), event.sender);
    if (sender == nullptr) {
      Miss(event, "the form has no such object");
      return false;
    }
  }
  if (event.toggleOn) {
    auto* toggle = sender != nullptr ? sender->GetComponent<Engine::Toggle>() : nullptr;
    if (toggle == nullptr) {
      Miss(event, "the object is no toggle");
      return false;
    }
    // Its listeners called the operation when it was switched; the operation is called below.
    toggle->SetIsOnWithoutNotify(*event.toggleOn);
  }
  if (logic.CallOperation(event.argument, sender)) return true;
  Miss(event, "the form has no such operation");
  return false;
}

bool ReplayPlayer::DeliverMessage(const ReplayEvent& event) {
  MyGameNameSpace::NativeMsgReceiver* receiver =
      GameEntry::IsReady() ? GameEntry::Ad().GetNativeMsgReceiver() : nullptr;
  if (receiver == nullptr) {
    Miss(event, "the game has no message receiver");
    return false;
  }
  // An unknown key is logged by the receiver and changes nothing, as it did when recorded.
  receiver->DeliverUntapped(event.name);
  return true;
}

void ReplayPlayer::Miss(const ReplayEvent& event, const char* why) {
  ++m_Missed;
  std::string line = ReplayEventLine(event);
  line.pop_back();  // its newline
  Framework::Log::Warning("Replay '{0}' frame {1}: {2}: {3}", m_Name, event.frame, why, line);
}

}  // namespace Zavrin::App
