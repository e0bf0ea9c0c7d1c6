#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "framework/io/PosixFileIo.h"

namespace Framework {

/// The real file system with faults on demand: a kind of call fails with an errno value from
/// its n-th use on, reads and writes can be cut short, a read can report the end of the file
/// too early, or the n-th call of any kind fails. Faults stay until Clear.
class FaultyFileIo : public PosixFileIo {
 public:
  enum class Op { Open, Read, Write, Sync, Close, Rename, Remove, MakeDirectory, Size };
  static constexpr std::size_t OpCount = 9;

  /// Calls of `op` fail with `error` once `skip` of them have gone through.
  void Fail(Op op, int error, int skip = 0) {
    m_Error[Index(op)] = error;
    m_Skip[Index(op)] = skip;
  }
  /// Only the n-th call of `op` from now on (1 is the next one) fails with `error`.
  void FailNth(Op op, int n, int error) {
    m_NthOfKind[Index(op)] = m_Calls[Index(op)] + n;
    m_NthOfKindError[Index(op)] = error;
  }
  /// Only the n-th write from now on writes at most `bytes` (0: nothing) and reports success.
  void ShortenNthWrite(int n, std::size_t bytes) {
    m_ShortWriteAt = m_Calls[Index(Op::Write)] + n;
    m_ShortWriteBytes = bytes;
  }
  /// Every write writes at most `bytes` (0: no progress at all) and reports success.
  void LimitWrites(std::size_t bytes) { m_WriteLimit = bytes; }
  /// Every read reads at most `bytes` (at least 1) and reports success.
  void LimitReads(std::size_t bytes) { m_ReadLimit = bytes < 1 ? 1 : bytes; }
  /// The n-th read from now on (1 is the next one) reads nothing and reports the end of the
  /// file, as a read cut short by the device does.
  void EndNthRead(int n) { m_EndReadAt = m_Calls[Index(Op::Read)] + n; }
  /// The n-th call from now on (1 is the next one), whatever its kind, fails with `error`.
  void FailNthCall(int n, int error) {
    m_FailAt = m_TotalCalls + n;
    m_NthError = error;
  }
  /// Syncs still count and can fail but do not wait for the device: for tests that start the
  /// game many times and never cut the power, where a real flush only costs time.
  void SkipDeviceSyncs() { m_SkipDeviceSyncs = true; }
  void Clear() { *this = FaultyFileIo(); }
  int Calls(Op op) const { return m_Calls[Index(op)]; }
  int TotalCalls() const { return m_TotalCalls; }
  /// Every call so far, in order.
  const std::vector<Op>& Trace() const { return m_Trace; }

  int Open(const std::string& path, OpenMode mode, int& fd) override {
    if (int e = Fault(Op::Open)) return e;
    return PosixFileIo::Open(path, mode, fd);
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& bytesRead) override {
    if (int e = Fault(Op::Read)) return e;
    if (m_Calls[Index(Op::Read)] == m_EndReadAt) {
      bytesRead = 0;
      return 0;
    }
    return PosixFileIo::Read(fd, buffer, size < m_ReadLimit ? size : m_ReadLimit, bytesRead);
  }
  int Size(int fd, std::size_t& size) override {
    if (int e = Fault(Op::Size)) return e;
    return PosixFileIo::Size(fd, size);
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& bytesWritten) override {
    if (int e = Fault(Op::Write)) return e;
    if (m_Calls[Index(Op::Write)] == m_ShortWriteAt) {
      if (m_ShortWriteBytes == 0) {
        bytesWritten = 0;
        return 0;
      }
      return PosixFileIo::Write(fd, data, size < m_ShortWriteBytes ? size : m_ShortWriteBytes, bytesWritten);
    }
    if (m_WriteLimit == 0) {
      bytesWritten = 0;
      return 0;
    }
    return PosixFileIo::Write(fd, data, size < m_WriteLimit ? size : m_WriteLimit, bytesWritten);
  }
  int Sync(int fd) override {
    if (int e = Fault(Op::Sync)) return e;
    return m_SkipDeviceSyncs ? 0 : PosixFileIo::Sync(fd);
  }
  int Close(int fd) override {
    // A close that reports an error still releases the descriptor, as close(2) does.
    const int e = Fault(Op::Close);
    const int result = PosixFileIo::Close(fd);
    return e != 0 ? e : result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (int e = Fault(Op::Rename)) return e;
    return PosixFileIo::Rename(from, to);
  }
  int Remove(const std::string& path) override {
    if (int e = Fault(Op::Remove)) return e;
    return PosixFileIo::Remove(path);
  }
  int MakeDirectory(const std::string& path) override {
    if (int e = Fault(Op::MakeDirectory)) return e;
    return PosixFileIo::MakeDirectory(path);
  }

 private:
  static std::size_t Index(Op op) { return static_cast<std::size_t>(op); }
  int Fault(Op op) {
    const std::size_t i = Index(op);
    ++m_Calls[i];
    m_Trace.push_back(op);
    if (++m_TotalCalls == m_FailAt) return m_NthError;
    if (m_Calls[i] == m_NthOfKind[i]) return m_NthOfKindError[i];
    if (m_Error[i] != 0 && m_Calls[i] > m_Skip[i]) return m_Error[i];
    return 0;
  }

  std::array<int, OpCount> m_Error{};
  std::array<int, OpCount> m_Skip{};
  std::array<int, OpCount> m_Calls{};
  std::array<int, OpCount> m_NthOfKind{};  // 0: none (calls are counted from 1)
  std::array<int, OpCount> m_NthOfKindError{};
  int m_ShortWriteAt = -1;
  std::size_t m_ShortWriteBytes = 0;
  std::size_t m_WriteLimit = std::numeric_limits<std::size_t>::max();
  std::size_t m_ReadLimit = std::numeric_limits<std::size_t>::max();
  int m_EndReadAt = -1;
  bool m_SkipDeviceSyncs = false;
  std::vector<Op> m_Trace;
  int m_TotalCalls = 0;
  int m_FailAt = -1;
  int m_NthError = 0;
};

}  // namespace Framework
