/*
 * Drops messages below a process-wide minimum level and passes the rest to the engine, and lets
 * tests capture what the engine's sink receives. The Debug, Info and Warning templates test the
 * level before they format, and Write tests it again for direct callers.
 */
#include "framework/log/Log.h"

#include <algorithm>

namespace Framework {

namespace {
LogLevel g_MinimumLevel = LogLevel::Info;
}  // namespace

namespace Log {
void SetMinimumLevel(LogLevel level) { g_MinimumLevel = level; }
LogLevel GetMinimumLevel() { return g_MinimumLevel; }
void Write(LogLevel level, std::string_view message) {
  if (level < g_MinimumLevel) return;
  Engine::Log(level, message);
}
}  // namespace Log

TestLogSink::TestLogSink() {
  // The lambda keeps a raw this, so the object must stay at one address while installed; the
  // deleted copy operations see to that. The text is copied because a string_view does not own it.
  Engine::SetLogSink([this](LogLevel level, std::string_view message) {
    m_Lines.push_back(Line{level, std::string(message)});
  });
}

TestLogSink::~TestLogSink() { Engine::SetLogSink({}); }

bool TestLogSink::Contains(LogLevel level, std::string_view message) const {
  return std::any_of(m_Lines.begin(), m_Lines.end(),
                     [&](const Line& l) { return l.level == level && l.message == message; });
}

bool TestLogSink::ContainsText(std::string_view fragment) const {
  return std::any_of(m_Lines.begin(), m_Lines.end(),
                     [&](const Line& l) { return l.message.find(fragment) != std::string::npos; });
}

std::size_t TestLogSink::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(m_Lines.begin(), m_Lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace Framework
