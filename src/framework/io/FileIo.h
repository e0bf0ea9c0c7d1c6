#pragma once

#include <cstddef>
#include <string>

namespace Framework {

/// The few file operations a durable save needs, one system call each, so that tests can make
/// any one of them fail (ENOSPC, EIO, short writes) without touching a real disk. Every call
/// returns 0 or the errno value of the failure; nothing here retries or loops.
class FileIo {
 public:
  enum class OpenMode {
    Read,       // an existing file, read only
    WriteNew,   // created or truncated, write only
    Directory,  // a folder, opened only to sync it
  };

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

  /// The process's real file system (PosixFileIo), shared and stateless.
  static FileIo& System();
};

}  // namespace Framework
