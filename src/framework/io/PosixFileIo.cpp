/*
 * Carries out each file operation as a direct POSIX call and turns its outcome into 0 or an errno
 * value. Open or Lock yields a descriptor that the caller passes to the later calls and must give
 * back through Close or Unlock. No state is kept between calls, and an interrupted or partial
 * transfer is handed back to the caller to continue.
 */
#include "framework/io/PosixFileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Framework {

namespace {
// errno is read only after a failure, since a successful call may leave an old value in it.
int Status(int result) { return result == 0 ? 0 : errno; }

// Only the owner reads what the game writes: settings and summaries are the player's own.
constexpr mode_t OwnerOnly = 0600;

// A FIFO with no writer or a device opens at once with O_NONBLOCK; the file's kind is then
// checked on the open descriptor, so nothing can be swapped in between a check and the open.
int OpenForReading(const std::string& path, int& fd) {
  const int result = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (result < 0) return errno;
  struct stat info;
  if (::fstat(result, &info) != 0) {
    const int error = errno;
    ::close(result);
    return error;
  }
  // A folder opens read-only without error, so it is caught only here; `fd` stays untouched on
  // every refusal.
  if (!S_ISREG(info.st_mode)) {
    ::close(result);
    return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  }
  fd = result;
  return 0;
}
}  // namespace

FileIo& FileIo::System() {
  static PosixFileIo system;
  return system;
}

int PosixFileIo::Open(const std::string& path, OpenMode mode, int& fd) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read: return OpenForReading(path, fd);
    case OpenMode::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY; break;
    case OpenMode::Directory: flags |= O_RDONLY | O_DIRECTORY; break;
  }
  // The mode counts only with O_CREAT, so opening a folder ignores it.
  const int result = ::open(path.c_str(), flags, OwnerOnly);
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
  // May be less than `size`: if 4096 of 10000 bytes went out, the caller must send the remaining
  // 5904 itself.
  bytesWritten = static_cast<std::size_t>(result);
  return 0;
}

int PosixFileIo::Sync(int fd) { return Status(::fsync(fd)); }

int PosixFileIo::Close(int fd) { return Status(::close(fd)); }

int PosixFileIo::Rename(const std::string& from, const std::string& to) {
  return Status(std::rename(from.c_str(), to.c_str()));
}

int PosixFileIo::Remove(const std::string& path) { return Status(::unlink(path.c_str())); }

// The umask still applies: 0755 under a umask of 077 gives 0700.
int PosixFileIo::MakeDirectory(const std::string& path) { return Status(::mkdir(path.c_str(), 0755)); }

bool PosixFileIo::Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

int PosixFileIo::KindOf(const std::string& path, Kind& kind) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    // Only ENOENT means missing; a path that runs through a regular file gives ENOTDIR, returned
    // as an error.
    if (errno != ENOENT) return errno;
    kind = Kind::Missing;
    return 0;
  }
  if (S_ISREG(info.st_mode)) {
    kind = Kind::Regular;
  } else if (S_ISDIR(info.st_mode)) {
    kind = Kind::Folder;
  } else if (S_ISLNK(info.st_mode)) {
    kind = Kind::Link;
  } else {
    kind = Kind::Special;
  }
  return 0;
}

int PosixFileIo::List(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return errno;
  // readdir returns null both at the end and on failure; only errno tells them apart, and closedir
  // could overwrite it.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  const int error = errno;
  ::closedir(dir);
  return error;
}

int PosixFileIo::Lock(const std::string& path, int& lock) {
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, OwnerOnly);
  if (fd < 0) return errno;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return EINVAL;
  }
  // flock belongs to this open, so a second Lock on the same path fails even within one process.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  lock = fd;
  return 0;
}

// Closing the descriptor drops the lock; the file itself stays on disk.
void PosixFileIo::Unlock(int lock) { ::close(lock); }

}  // namespace Framework
