#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/run/StepHooks.h"

namespace Zavrin::App {

/// Resident and peak resident memory of the process, in kibibytes, and the heap the program
/// holds (allocated and not freed; -1 where the allocator does not tell). Resident memory
/// keeps pages the allocator has not given back; the live heap is what a leak grows.
struct MemoryFigures {
  std::int64_t residentKb = 0;
  std::int64_t peakKb = 0;
  std::int64_t liveHeapKb = -1;
  bool operator==(const MemoryFigures&) const = default;
};

/// One reading: the frame it was taken after and the figures.
struct MemoryCheckpoint {
  std::int64_t frame = 0;
  MemoryFigures figures;
  bool operator==(const MemoryCheckpoint&) const = default;
};

/// The VmRSS and VmHWM lines of a /proc/<pid>/status text; nothing when either is missing or
/// does not read as a number of kB.
std::optional<MemoryFigures> ParseProcStatus(std::string_view status);
/// The figures of this process now (the live heap from the C library's allocator where it
/// is glibc's), or nothing where /proc is not there to tell them.
std::optional<MemoryFigures> ReadOwnMemory();

/// Watches memory over a long run (--memory-every N): after every N-th frame it logs one
/// info line with the frame, the resident and the peak resident memory (and the live heap
/// where it is known), and keeps the reading
/// for the run summary. A leak shows as a resident figure that keeps climbing from reading to
/// reading while the game goes round the same scenes.
class MemoryReport final : public StepHook {
 public:
  /// `every` is at least 1. `read` is where the figures come from (tests give their own).
  using Reader = std::optional<MemoryFigures> (*)();
  explicit MemoryReport(std::int64_t every, Reader read = &ReadOwnMemory);

  std::optional<int> BeforeStep(Engine::World& /*world*/) override { return std::nullopt; }
  void AfterStep(Engine::World& world) override;

  /// The readings so far, oldest first.
  const std::vector<MemoryCheckpoint>& Checkpoints() const { return m_Checkpoints; }

  /// Takes a reading for `frame` now (AfterStep does this on every N-th frame).
  void Record(std::int64_t frame);

 private:
  std::int64_t m_Every;
  Reader m_Read;
  bool m_WarnedUnreadable = false;
  std::vector<MemoryCheckpoint> m_Checkpoints;
};

}  // namespace Zavrin::App
