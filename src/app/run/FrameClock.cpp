/*
 * Keeps a balance of unpaid real time: Advance adds to it and TakeSteps pays it out in whole
 * steps.
 */
#include "app/run/FrameClock.h"

#include <algorithm>

namespace Zavrin::App {

bool FrameClock::Advance(double realSeconds) {
  if (realSeconds > 0.0) m_Owed += std::min(realSeconds, MaxFrameSeconds);
  return m_Owed >= m_Step;
}

int FrameClock::TakeSteps() {
  if (m_Owed < m_Step) return 0;
  const int steps = std::min(static_cast<int>(m_Owed / m_Step), m_MaxSteps);
  m_Owed -= steps * m_Step;
  // With a step of 0.1, a limit of 2 and 0.35 owed, two steps leave 0.15, which is dropped; a
  // remainder below one step carries over.
  if (m_Owed >= m_Step) m_Owed = 0.0;  // more than the frame may take: forgiven
  return steps;
}

}  // namespace Zavrin::App
