#pragma once

#include "framework/io/FileIo.h"

namespace Framework {

/// FileIo straight onto the POSIX calls (open, read, fstat, write, fsync, close, rename,
/// unlink, mkdir, lstat, opendir, flock). Tests derive from it to fail chosen calls and pass the rest
/// through.
class PosixFileIo : public FileIo {
 public:
  int Open(const std::string& path, OpenMode mode, int& fd) override;
  int Read(int fd, char* buffer, std::size_t size, std::size_t& bytesRead) override;
  int Size(int fd, std::size_t& size) override;
  int Write(int fd, const char* data, std::size_t size, std::size_t& bytesWritten) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int MakeDirectory(const std::string& path) override;
  bool Exists(const std::string& path) override;
  int KindOf(const std::string& path, Kind& kind) override;
  int List(const std::string& folder, std::vector<std::string>& names) override;
  int Lock(const std::string& path, int& lock) override;
  void Unlock(int lock) override;
};

}  // namespace Framework
