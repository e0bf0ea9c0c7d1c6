#include "framework/io/PosixFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Framework {

namespace {
int Status(int result) { return result == 0 ? 0 : errno; }
}  // namespace

FileIo& FileIo::System() {
  static PosixFileIo system;
  return system;
}

int PosixFileIo::Open(const std::string& path, OpenMode mode, int& fd) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::WriteNew: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::Directory: flags |= O_RDONLY | O_DIRECTORY; break;
  }
  const int result = ::open(path.c_str(), flags, 0644);
  if (result < 0) return errno;
  fd = result;
  return 0;
}

int PosixFileIo::Read(int fd, char* buffer, std::size_t size, std::size_t& bytesRead) {
  const ssize_t result = ::read(fd, buffer, size);
  if (result < 0) return errno;
  bytesRead = static_cast<std::size_t>(result);
  return 0;
}

int PosixFileIo::Size(int fd, std::size_t& size) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return errno;
  size = static_cast<std::size_t>(info.st_size);
  return 0;
}

int PosixFileIo::Write(int fd, const char* data, std::size_t size, std::size_t& bytesWritten) {
  const ssize_t result = ::write(fd, data, size);
  if (result < 0) return errno;
  bytesWritten = static_cast<std::size_t>(result);
  return 0;
}

int PosixFileIo::Sync(int fd) { return Status(::fsync(fd)); }

int PosixFileIo::Close(int fd) { return Status(::close(fd)); }

int PosixFileIo::Rename(const std::string& from, const std::string& to) {
  return Status(std::rename(from.c_str(), to.c_str()));
}

int PosixFileIo::Remove(const std::string& path) { return Status(::unlink(path.c_str())); }

int PosixFileIo::MakeDirectory(const std::string& path) { return Status(::mkdir(path.c_str(), 0755)); }

bool PosixFileIo::Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace Framework
