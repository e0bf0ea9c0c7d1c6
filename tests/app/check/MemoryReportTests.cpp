/*
 * Checks how a process's memory use is parsed, sampled while a game runs and written into the
 * run's summary. The parser gets literal status texts and the reader looks at the test process
 * itself, while the report is handed reader functions defined here, so its log lines and summary
 * can be compared exactly. In the report tests the log sink comes first, then every world step is
 * followed by AfterStep, because a checkpoint carries the frame just reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/check/MemoryReport.h"
#include "app/run/SummaryWriter.h"
#include "app/support/AppTestHost.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"

namespace Zavrin::App {
namespace {

using Framework::LogLevel;

TEST(MemoryReport, ReadsResidentAndPeakFromTheStatusTextOrNothing) {
  struct Case {
    const char* name;
    const char* status;
    std::optional<MemoryFigures> figures;
  };
  // Expected figures are resident first, then peak. The first case lists the peak line before the
  // resident one and still gives {81234, 81500}, so the order of lines must not matter. One
  // missing or malformed line discards both figures.
  const Case cases[] = {
      {"the kernel's layout",
       "Name:\tzavrin\nVmPeak:\t  900000 kB\nVmHWM:\t   81500 kB\nVmRSS:\t   81234 kB\n",
       MemoryFigures{81234, 81500}},
      {"spaces and no final newline", "VmRSS: 12 kB\nVmHWM:    13 kB", MemoryFigures{12, 13}},
      {"a longer key is not the key", "VmRSSX:\t5 kB\nVmRSS:\t6 kB\nVmHWM:\t7 kB\n", MemoryFigures{6, 7}},
      {"no peak line", "VmRSS:\t6 kB\n", std::nullopt},
      {"no resident line", "VmHWM:\t7 kB\n", std::nullopt},
      {"another unit", "VmRSS:\t6 MB\nVmHWM:\t7 kB\n", std::nullopt},
      {"not a number", "VmRSS:\tmany kB\nVmHWM:\t7 kB\n", std::nullopt},
      {"negative", "VmRSS:\t-6 kB\nVmHWM:\t7 kB\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProcStatus(c.status), c.figures) << c.name;
}

TEST(MemoryReport, ThisProcessHasFiguresWhereProcIsMounted) {
  const std::optional<MemoryFigures> own = ReadOwnMemory();
  ASSERT_TRUE(own.has_value()) << "a Linux test machine has /proc/self/status";
  EXPECT_GT(own->residentKb, 0);
  // The peak is the highest resident size so far, so it can equal the present one but not be below
  // it.
  EXPECT_GE(own->peakKb, own->residentKb);
}

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33)) && \
    !defined(__SANITIZE_ADDRESS__)
// The live heap follows what the program holds: a block taken shows, and goes when freed.
TEST(MemoryReport, TheLiveHeapGrowsWithWhatIsHeldAndShrinksWhenItIsFreed) {
  const std::optional<MemoryFigures> before = ReadOwnMemory();
  ASSERT_TRUE(before.has_value());
  ASSERT_GE(before->liveHeapKb, 0) << "glibc's allocator tells its heap";
  // By default glibc maps a block this large on its own instead of cutting it from its arena, so
  // the reading has to count mapped blocks too.
  auto held = std::make_unique<std::vector<char>>(std::size_t{8} << 20, 'x');  // 8 MB
  const std::optional<MemoryFigures> holding = ReadOwnMemory();
  held.reset();
  const std::optional<MemoryFigures> after = ReadOwnMemory();
  // The block is 8192 kB and the check asks for at least 8128: the 64 kB of slack absorbs rounding
  // and small allocations made between the readings.
  EXPECT_GE(holding->liveHeapKb - before->liveHeapKb, 8 * 1024 - 64);
  EXPECT_LE(after->liveHeapKb - before->liveHeapKb, 64);
}
#else
// Where glibc's allocator is not the one in use (AddressSanitizer replaces it), its counters would
// describe a heap nobody allocates from: the reading says it does not know instead of a wrong figure.
TEST(MemoryReport, WithoutGlibcsAllocatorTheLiveHeapIsLeftUnknown) {
  const std::optional<MemoryFigures> own = ReadOwnMemory();
  ASSERT_TRUE(own.has_value());
  auto held = std::make_unique<std::vector<char>>(std::size_t{8} << 20, 'x');  // 8 MB
  // A negative figure means unknown. It has to stay negative in the second reading too, which is
  // taken while the 8 MB are held.
  EXPECT_LT(own->liveHeapKb, 0);
  EXPECT_LT(ReadOwnMemory()->liveHeapKb, 0);
}
#endif

// The third figure is the live heap. GrowingMemory leaves it out, and then neither the log line
// nor the summary mentions it.
std::optional<MemoryFigures> KnownHeap() { return MemoryFigures{300, 400, 120}; }

TEST(MemoryReport, AKnownLiveHeapJoinsTheLineAndTheSummary) {
  Framework::TestLogSink log;
  Testing::AppTestHost game;
  MemoryReport report(1, &KnownHeap);
  game.Step();
  report.AfterStep(game.world);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Memory at frame 1: resident 300 kB, peak resident 400 kB, live heap 120 kB."));
  const SummaryWriter::Json summary = SummaryWriter(*game.host).WithMemory(&report).Build();
  EXPECT_EQ(
      summary["memory"],
      SummaryWriter::Json::parse(R"([{ "frame": 1, "residentKb": 300, "peakKb": 400, "liveHeapKb": 120 }])"));
}

// Grows by 100 with each reading, so a figure tells how many readings came before it. It outlives
// a test, so a test using GrowingMemory sets it to 0 first.
std::int64_t g_Resident = 0;
std::optional<MemoryFigures> GrowingMemory() {
  g_Resident += 100;
  return MemoryFigures{g_Resident, g_Resident + 1};
}
std::optional<MemoryFigures> NoMemory() { return std::nullopt; }

TEST(MemoryReport, ReadsEveryNthFrameLogsOneLineEachAndTheSummaryListsThem) {
  Framework::TestLogSink log;
  Testing::AppTestHost game;
  g_Resident = 0;
  MemoryReport report(4, &GrowingMemory);
  // With an interval of 4, ten frames give readings at 4 and 8 only; the next would be at 12. The
  // figures prove that the frames between are not read at all: a reading on each frame would make
  // frame 4 show 400, not 100.
  for (int i = 0; i < 10; ++i) {
    game.Step();
    report.AfterStep(game.world);
  }
  ASSERT_EQ(report.Checkpoints().size(), 2u);
  EXPECT_EQ(report.Checkpoints()[0], (MemoryCheckpoint{4, {100, 101}}));
  EXPECT_EQ(report.Checkpoints()[1], (MemoryCheckpoint{8, {200, 201}}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Memory at frame 4: resident 100 kB, peak resident 101 kB."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Memory at frame 8: resident 200 kB, peak resident 201 kB."));
  EXPECT_EQ(log.Count(LogLevel::Info), 2u);

  const SummaryWriter::Json summary = SummaryWriter(*game.host).WithMemory(&report).Build();
  EXPECT_EQ(summary["memory"],
            SummaryWriter::Json::parse(R"([{ "frame": 4, "residentKb": 100, "peakKb": 101 },
      { "frame": 8, "residentKb": 200, "peakKb": 201 }])"));
  EXPECT_FALSE(SummaryWriter(*game.host).Build().contains("memory")) << "only with a report";
}

TEST(MemoryReport, FiguresThatCanNotBeReadAreWarnedOnceAndNotListed) {
  Framework::TestLogSink log;
  Engine::World world;
  MemoryReport report(1, &NoMemory);
  for (int i = 0; i < 3; ++i) {
    world.Step(1.0f / 60.0f);
    report.AfterStep(world);
  }
  EXPECT_TRUE(report.Checkpoints().empty());
  // All three readings fail, yet only the first is warned about, so a long run does not fill its
  // log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsText("can not read this process's memory figures"));
}

}  // namespace
}  // namespace Zavrin::App
