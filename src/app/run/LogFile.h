#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Zavrin::App {

/// The file --log appends every log line to. Opening never waits: a FIFO nobody reads, a folder
/// or a link is refused at once with a clear reason. A line that can not be written (a full
/// disk) is remembered, the later lines are still tried, and the run reports it at the end.
class LogFile {
 public:
  /// nullptr with `error` ("can not open the log file 'x': ...") when it can not be used.
  static std::unique_ptr<LogFile> Open(const std::string& path, std::string& error);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Appends "[level] message\n".
  void WriteLine(std::string_view level, std::string_view message);
  /// Lines lost so far, and why the first one was: "writing the log file 'x' failed: No space
  /// left on device (3 lines lost)"; empty while none was.
  std::string Failure() const;

 private:
  LogFile(std::string path, int fd) : m_Path(std::move(path)), m_Fd(fd) {}
  std::string m_Path;
  int m_Fd;
  int m_FirstError = 0;
  long m_LostLines = 0;
};

}  // namespace Zavrin::App
