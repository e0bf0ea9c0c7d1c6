#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Framework {

/// The few file operations a durable save needs, one system call each, so that tests can make
/// any one of them fail (ENOSPC, EIO, short writes) without touching a real disk, and so that a
/// front end without a POSIX disk (a browser's storage) can stand in for all of them. Every
/// call returns 0 or the errno value of the failure; nothing here retries or loops.
class FileIo {
 public:
  enum class OpenMode {
    /// An existing regular file, read only; a link to one is followed. Anything else is
    /// refused without blocking (a FIFO with no writer, a device): EISDIR for a folder,
    /// EINVAL for a device, FIFO or socket.
    Read,
    /// A new file, write only, that only its owner may read or write. Fails with EEXIST when
    /// anything is already at the path, a link included, so a planted link is never followed.
    CreateNew,
    /// A folder, opened only to sync it.
    Directory,
  };

  /// What stands at a path itself (a link is not followed).
  enum class Kind { Missing, Regular, Folder, Link, Special };

  virtual ~FileIo() = default;

  /// `fd` is set only on success.
  virtual int Open(const std::string& path, OpenMode mode, int& fd) = 0;
  /// `bytesRead` 0 means end of file.
  virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& bytesRead) = 0;
  /// The size of the open file, so a reader can tell a whole file from one cut short.
  virtual int Size(int fd, std::size_t& size) = 0;
  /// May write fewer bytes than asked (a short write) and still return 0.
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& bytesWritten) = 0;
  /// Flushes the file's data (or a folder's entries) to the device.
  virtual int Sync(int fd) = 0;
  /// The descriptor is gone afterwards even when this reports an error.
  virtual int Close(int fd) = 0;
  /// Replaces `to` in one step when both are in the same folder.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  /// One folder whose parent exists; EEXIST when something is already there.
  virtual int MakeDirectory(const std::string& path) = 0;
  /// Anything (file, folder, link) is at the path.
  virtual bool Exists(const std::string& path) = 0;
  /// What is at the path; ENOENT is no error here (Kind::Missing), other failures are.
  virtual int KindOf(const std::string& path, Kind& kind) = 0;
  /// The names in a folder, "." and ".." left out.
  virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;
  /// Takes an exclusive advisory lock on `path` (created when missing, never through a link)
  /// without waiting; EWOULDBLOCK when another holder has it. The lock lasts until Unlock or
  /// the end of the process, however it ends.
  virtual int Lock(const std::string& path, int& lock) = 0;
  virtual void Unlock(int lock) = 0;

  /// The process's real file system (PosixFileIo), shared and stateless.
  static FileIo& System();
};

}  // namespace Framework
