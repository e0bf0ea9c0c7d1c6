#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "framework/log/Text.h"

namespace Framework {

using LogLevel = Engine::LogLevel;

/// The game's log: "{0}"-style templates written as one "[level] message" line through the
/// engine's single sink. Messages below the minimum level are dropped.
namespace Log {
void SetMinimumLevel(LogLevel level);
LogLevel GetMinimumLevel();
void Write(LogLevel level, std::string_view message);

template <class... Args>
void Debug(std::string_view format, const Args&... args) {
  if (GetMinimumLevel() <= LogLevel::Debug) Write(LogLevel::Debug, Text::Format(format, args...));
}
template <class... Args>
void Info(std::string_view format, const Args&... args) {
  if (GetMinimumLevel() <= LogLevel::Info) Write(LogLevel::Info, Text::Format(format, args...));
}
template <class... Args>
void Warning(std::string_view format, const Args&... args) {
  if (GetMinimumLevel() <= LogLevel::Warning) Write(LogLevel::Warning, Text::Format(format, args...));
}
template <class... Args>
void Error(std::string_view format, const Args&... args) {
  Write(LogLevel::Error, Text::Format(format, args...));
}
}  // namespace Log

/// Records every log line while alive (tests assert the exact texts), restoring the previous
/// sink when destroyed. Lines are also kept as "[level] message".
class TestLogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };
  TestLogSink();
  ~TestLogSink();
  TestLogSink(const TestLogSink&) = delete;
  TestLogSink& operator=(const TestLogSink&) = delete;

  const std::vector<Line>& Lines() const { return m_Lines; }
  bool Contains(LogLevel level, std::string_view message) const;
  bool ContainsText(std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { m_Lines.clear(); }

 private:
  std::vector<Line> m_Lines;
};

}  // namespace Framework
