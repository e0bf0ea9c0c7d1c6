#pragma once

#include <chrono>
#include <functional>

#include "app/run/CommandLine.h"

namespace Zavrin::App {

/// Whether the run has work of its own without a window: a frame or time limit, or something that
/// plays the game (a bot, a monkey, a script, a replay).
bool HasHeadlessWork(const Options& options);

/// Whether a headless run steps at real time: one without such work would otherwise step as fast
/// as it can until it is stopped, a whole core busy with nothing to see. --fast keeps it unpaced.
bool PacesAtRealTime(const Options& options);

/// Spaces steps evenly in wall time by sleeping until each one is due. A step that comes late (a
/// slow frame, a process that was stopped) starts the schedule again from then instead of rushing
/// through the missed steps.
class StepPacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  /// Steps later than this behind their time restart the schedule.
  static constexpr Clock::duration MaxLag = std::chrono::milliseconds(250);

  explicit StepPacer(double stepsPerSecond, Now now = &Clock::now, SleepUntil sleepUntil = RealSleepUntil);
  /// Returns when the next step is due (at once for the first).
  void WaitForNextStep();

 private:
  static void RealSleepUntil(Clock::time_point until);

  Clock::duration m_Period;
  Now m_Now;
  SleepUntil m_SleepUntil;
  bool m_Started = false;
  Clock::time_point m_Due;
};

}  // namespace Zavrin::App
