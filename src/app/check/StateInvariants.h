#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run/StepHooks.h"
#include "game/Procedure/FlowInvariants.h"

namespace Framework {
class FrameworkHost;
}
namespace Zavrin {
class GameStats;
}

namespace Zavrin::App {

/// How many things a healthy game may hold at once. The default world shows a couple of
/// hundred entities in some thousands of objects; far more means something piles up.
struct StateLimits {
  std::size_t maxShownEntities = 2000;
  std::size_t maxObjects = 100000;
};

/// Checks after every step that the game state stays in its ranges: the player's level
/// 1..99, hit points 0..maximum, stamina and experience not negative (stamina may pass its
/// maximum: eating adds to a full bar), the stored progress and counts in the settings and
/// the run's game counts not negative, the entities and objects within StateLimits, the time
/// scale stopped, slowed (0.2) or normal, and no entity at a position that is not a number;
/// and, once the game has launched, the flow invariants of FlowInvariants (no play form over
/// the menu, one player, a target level that was chosen or paid for, a pause that holds and
/// lifts, a game over that offers its way on, one video per press that pays whoever waits).
/// A value that goes out of range is one error line naming it, its value and the frame (once,
/// until it comes back into range), as is a broken flow invariant; at the end such a run exits
/// with ViolationExitCode.
/// A steady frame in range costs little: one list of the shown entities and their stored values.
class StateInvariants final : public StepHook {
 public:
  static constexpr int ViolationExitCode = 4;
  /// The time scales the game sets: paused, slow motion, normal.
  static constexpr float TimeScales[] = {0.0f, 0.2f, 1.0f};
  /// Frames between checks of every entity's world position (each frame: its local values).
  static constexpr std::int64_t WorldPositionEvery = 60;

  /// The host (and the counter, when given) must outlive the checker.
  explicit StateInvariants(Framework::FrameworkHost& host, const GameStats* stats = nullptr,
                           const StateLimits& limits = {});

  std::optional<int> BeforeStep(Engine::World& /*world*/) override { return std::nullopt; }
  void AfterStep(Engine::World& /*world*/) override { Check(); }
  /// With a break seen: an error line with the count and ViolationExitCode (unless the code
  /// already tells another failure).
  int Finish(Engine::World& world, int code) override;

  /// Checks the state now; returns how many values are out of range at this moment.
  std::size_t Check();
  /// Values that went out of range so far (each logged once per break).
  std::uint64_t BreakCount() const { return m_BreakCount; }
  /// The frame of the first break, or -1.
  std::int64_t FirstBreakFrame() const { return m_FirstBreakFrame; }

 private:
  void CheckPlayer();
  void CheckSettings();
  void CheckStats();
  void CheckWorld();
  void CheckFlow();
  /// Records that `what` holds `value`, which is outside `range`.
  void Broken(std::string what, std::string value, std::string_view range);
  /// Records a break known by `key`, logged (when it begins) as `line`.
  void Report(std::string key, const std::string& line);

  Framework::FrameworkHost& m_Host;
  const GameStats* m_Stats;
  StateLimits m_Limits;
  std::int64_t m_Frame = 0;
  std::vector<std::string> m_BrokenNow;   // what is out of range in this check
  std::vector<std::string> m_BrokenLast;  // ... and in the one before
  std::uint64_t m_BreakCount = 0;
  std::int64_t m_FirstBreakFrame = -1;
  FlowInvariants m_Flow;
};

}  // namespace Zavrin::App
