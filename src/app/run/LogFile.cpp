#include "app/run/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Zavrin::App {

namespace {
std::string ErrorText(int error) { return std::generic_category().message(error); }
}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::string& path, std::string& error) {
  const auto refuse = [&](const std::string& why) {
    error = "can not open the log file '" + path + "': " + why + ".";
    return nullptr;
  };
  if (path.empty()) return refuse("no file name");
  // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for one. A link is
  // not followed: a link planted where the log goes must not make the game append elsewhere.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    const int cause = errno;
    if (cause == ENXIO) return refuse("it is a FIFO that nobody reads");
    if (cause == ELOOP) return refuse("it is a link; give the file itself");
    return refuse(ErrorText(cause));
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISSOCK(info.st_mode)) {
    ::close(fd);
    return refuse("it is not a file");
  }
  // Lines are written whole from here on, waiting for a slow reader rather than losing them.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::unique_ptr<LogFile>(new LogFile(path, fd));
}

LogFile::~LogFile() { ::close(m_Fd); }

void LogFile::WriteLine(std::string_view level, std::string_view message) {
  std::string line;
  line.reserve(level.size() + message.size() + 4);
  line.append("[").append(level).append("] ").append(message).append("\n");
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t written = ::write(m_Fd, line.data() + done, line.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (m_FirstError == 0) m_FirstError = written < 0 ? errno : EIO;
      ++m_LostLines;
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

std::string LogFile::Failure() const {
  if (m_LostLines == 0) return {};
  return "writing the log file '" + m_Path + "' failed: " + ErrorText(m_FirstError) + " (" +
         std::to_string(m_LostLines) + (m_LostLines == 1 ? " line" : " lines") + " lost)";
}

}  // namespace Zavrin::App
