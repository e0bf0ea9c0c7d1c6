/*
 * Keeps a requested quality level within the named ones: with six names, 9 becomes 5 and -2
 * becomes 0.
 */
#include "engine/core/Application.h"

#include <algorithm>

namespace Engine {

void Application::SetQualityLevel(int level, bool applyExpensiveChanges) {
  m_QualityLevel = std::clamp(level, 0, static_cast<int>(m_QualityNames.size()) - 1);
  m_ExpensiveChange = applyExpensiveChanges;
}

}  // namespace Engine
