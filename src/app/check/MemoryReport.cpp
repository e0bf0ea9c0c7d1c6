/*
 * Pulls two memory figures out of the kernel's status text, adds glibc's heap count where that is
 * available, and logs the result at a fixed frame interval. ReadOwnMemory fetches the text and
 * hands it to ParseProcStatus. MemoryReport gets its figures through the reader it was built with,
 * so the recording path does not depend on where they come from. A failed reading leaves no
 * checkpoint and is warned about once per report object.
 */
#include "app/check/MemoryReport.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "framework/log/Log.h"

namespace Zavrin::App {

namespace {

/// The number of kB on the line "<key>:   12345 kB", or nothing.
std::optional<std::int64_t> KilobytesOf(std::string_view status, std::string_view key) {
  std::size_t at = 0;
  while (at < status.size()) {
    const std::size_t end = std::min(status.find('\n', at), status.size());
    std::string_view line = status.substr(at, end - at);
    // On a last line without a newline, end is the text's size, so this steps past it and the loop
    // stops.
    at = end + 1;
    // The size test comes first so that line[key.size()] stays in range. Requiring the colon right
    // after the key rejects longer names that merely begin with it.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
    line.remove_prefix(key.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    std::int64_t value = 0;
    // from_chars skips no blanks itself and stops at the first non-digit: "12345 kB" gives 12345
    // and leaves ptr at " kB".
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc{} || value < 0) return std::nullopt;
    std::string_view unit(ptr, static_cast<std::size_t>(line.data() + line.size() - ptr));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\r')) unit.remove_suffix(1);
    if (unit != "kB") return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MemoryFigures> ParseProcStatus(std::string_view status) {
  const std::optional<std::int64_t> resident = KilobytesOf(status, "VmRSS");
  const std::optional<std::int64_t> peak = KilobytesOf(status, "VmHWM");
  if (!resident || !peak) return std::nullopt;
  return MemoryFigures{*resident, *peak};
}

std::optional<MemoryFigures> ReadOwnMemory() {
  std::ifstream in("/proc/self/status");
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<MemoryFigures> figures = ParseProcStatus(text.str());
  // Under AddressSanitizer glibc's allocator is not the one in use: the heap is not known.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33)) && \
    !defined(__SANITIZE_ADDRESS__)
  if (figures) {
    // Small blocks in the arenas and large ones mapped on their own.
    const struct mallinfo2 heap = mallinfo2();
    // Both counts are in bytes, and the division drops a partial kilobyte: 2047 bytes give 1.
    figures->liveHeapKb = static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
  }
#endif
  return figures;
}

// Raising the interval to at least 1 keeps the modulo in AfterStep from dividing by zero.
MemoryReport::MemoryReport(std::int64_t every, Reader read)
    : m_Every(std::max<std::int64_t>(every, 1)), m_Read(read) {}

void MemoryReport::AfterStep(Engine::World& world) {
  const std::int64_t frame = world.GetTime().frameCount;
  // Frame 0 is a multiple of every interval, so it is excluded explicitly; with 100 the readings
  // fall on 100, 200 and so on.
  if (frame > 0 && frame % m_Every == 0) Record(frame);
}

void MemoryReport::Record(std::int64_t frame) {
  const std::optional<MemoryFigures> figures = m_Read();
  if (!figures) {
    if (!m_WarnedUnreadable) {
      m_WarnedUnreadable = true;
      Framework::Log::Warning(
          "Memory: can not read this process's memory figures (/proc/self/status); no "
          "memory report this run.");
    }
    return;
  }
  m_Checkpoints.push_back({frame, *figures});
  if (figures->liveHeapKb >= 0) {
    Framework::Log::Info("Memory at frame {0}: resident {1} kB, peak resident {2} kB, live heap {3} kB.",
                         frame, figures->residentKb, figures->peakKb, figures->liveHeapKb);
  } else {
    Framework::Log::Info("Memory at frame {0}: resident {1} kB, peak resident {2} kB.", frame,
                         figures->residentKb, figures->peakKb);
  }
}

}  // namespace Zavrin::App
