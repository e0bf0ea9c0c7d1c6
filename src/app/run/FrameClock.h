#pragma once

namespace Zavrin::App {

/// How many fixed steps of game time a drawn frame takes: real time is owed to the world and
/// paid in whole steps, at most `maxSteps` a frame; what a long hitch owes beyond that is
/// forgiven, so a slow machine runs the game slower instead of falling further behind.
class FrameClock {
 public:
  /// Real seconds one frame may add at most (a debugger stop is not minutes of game).
  static constexpr double MaxFrameSeconds = 0.25;

  FrameClock(double stepSeconds, int maxSteps)
      : m_Step(stepSeconds), m_MaxSteps(maxSteps), m_Owed(stepSeconds) {}

  /// Real time went by; true when at least one step is due.
  bool Advance(double realSeconds);
  /// The steps due now (0 when none), taken off what is owed.
  int TakeSteps();
  /// Seconds until the next step is due (0 when one is due now).
  double SecondsUntilDue() const { return m_Owed >= m_Step ? 0.0 : m_Step - m_Owed; }

 private:
  double m_Step;
  int m_MaxSteps;
  double m_Owed;  // the first frame steps at once
};

}  // namespace Zavrin::App
