#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/replay/ReplayFormat.h"
#include "app/run/StepHooks.h"
#include "engine/core/Math.h"

namespace Framework {
class FrameworkHost;
}

namespace Zavrin::App {

class NativeEntryPoints;

/// Plays a replay back: before each step it gives the game that frame's recorded inputs, in
/// the order they were recorded, and while the world steps it holds back the reward messages
/// of the live native layer (the recorded ones are delivered instead, at their frame). Add it
/// before the observers. When the inputs run out the game goes on without any; with
/// `stopAtEnd` the run stops after the recorded last frame. Inputs that find nothing to act
/// on (the game went another way) are counted and reported at the end.
/// One player a program: it taps the reward messages globally.
class ReplayPlayer final : public StepHook {
 public:
  /// The host and the entry points must outlive the player.
  ReplayPlayer(Replay replay, std::string name, Framework::FrameworkHost& host,
               const NativeEntryPoints& natives, bool stopAtEnd);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  std::optional<int> BeforeStep(Engine::World& world) override;
  void AfterStep(Engine::World& world) override;
  int Finish(Engine::World& world, int code) override;

  /// The last frame with recorded input, or the recorded end of the run when it has one.
  std::int64_t LastFrame() const;
  std::size_t AppliedCount() const { return m_Next - m_Missed; }
  std::size_t MissedCount() const { return m_Missed; }

 private:
  bool Apply(const ReplayEvent& event);
  bool CallOperation(const ReplayEvent& event);
  bool DeliverMessage(const ReplayEvent& event);
  void Miss(const ReplayEvent& event, const char* why);
  void HoldScreen(Engine::World& world);

  Replay m_Replay;
  std::string m_Name;
  Framework::FrameworkHost& m_Host;
  const NativeEntryPoints& m_Natives;
  bool m_StopAtEnd;
  std::size_t m_Next = 0;
  std::size_t m_Missed = 0;
  bool m_Stepping = false;
  bool m_ToldEnd = false;
  std::optional<Engine::Vec2> m_Screen;  // the screen the inputs were recorded on
};

}  // namespace Zavrin::App
