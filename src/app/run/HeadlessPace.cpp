/*
 * Decides whether a windowless run is held to real time, and does the holding: StepPacer keeps a
 * due time that moves on by one period per wait.
 */
#include "app/run/HeadlessPace.h"

#include <thread>

namespace Zavrin::App {

bool HasHeadlessWork(const Options& options) {
  return options.frames || options.seconds || options.bot || options.monkey || options.scriptFile ||
         options.replayFile;
}

bool PacesAtRealTime(const Options& options) { return !options.fast && !HasHeadlessWork(options); }

StepPacer::StepPacer(double stepsPerSecond, Now now, SleepUntil sleepUntil)
    : m_Period(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / stepsPerSecond))),
      m_Now(std::move(now)),
      m_SleepUntil(std::move(sleepUntil)) {}

void StepPacer::RealSleepUntil(Clock::time_point until) { std::this_thread::sleep_until(until); }

void StepPacer::WaitForNextStep() {
  const Clock::time_point now = m_Now();
  if (!m_Started || now - m_Due > MaxLag) {
    m_Started = true;
    m_Due = now;
  } else if (now < m_Due) {
    m_SleepUntil(m_Due);
  }
  // Counted from the due time rather than from now, so small delays do not add up: a step 5 ms
  // late makes the next wait 5 ms shorter.
  m_Due += m_Period;
}

}  // namespace Zavrin::App
