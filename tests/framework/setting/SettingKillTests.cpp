// A process that is killed while it saves its settings leaves a file that loads and holds one
// whole save: a child keeps changing related keys together and saving, the parent kills it at
// random moments and checks the file each time with a fresh store, as the next start would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "framework/io/AtomicFile.h"
#include "framework/setting/SettingManager.h"
#include "framework/setting/SettingTestFolder.h"

namespace Framework {
namespace {

// One save of the child: every key follows from the round number, so a mix of two saves
// shows up as keys that disagree.
void WriteRound(SettingManager& settings, int round) {
  settings.SetInt("Kill.Round", round);
  settings.SetInt("Setting.PlayerLevel", round % 99 + 1);
  settings.SetInt("Setting.PlayerExp", round * 10);
  settings.SetFloat("Setting.MusicVolume", static_cast<float>(round % 100) / 100.0f);
  settings.SetBool("Setting.MusicMuted", round % 2 == 1);
  settings.SetString("Kill.Tag", "round-" + std::to_string(round));
}

// The round the file holds, or a failure naming the first key that does not fit it.
::testing::AssertionResult HoldsOneWholeRound(const SettingManager& settings, int& round) {
  round = settings.GetInt("Kill.Round", -1);
  if (round < 0) return ::testing::AssertionFailure() << "no round in the file";
  if (settings.Count() != 6) return ::testing::AssertionFailure() << settings.Count() << " keys, not 6";
  if (settings.GetInt("Setting.PlayerLevel") != round % 99 + 1)
    return ::testing::AssertionFailure() << "level of another round than " << round;
  if (settings.GetInt("Setting.PlayerExp") != round * 10)
    return ::testing::AssertionFailure() << "experience of another round than " << round;
  if (settings.GetFloat("Setting.MusicVolume", -1.0f) != static_cast<float>(round % 100) / 100.0f)
    return ::testing::AssertionFailure() << "volume of another round than " << round;
  if (settings.GetBool("Setting.MusicMuted", round % 2 == 0) != (round % 2 == 1))
    return ::testing::AssertionFailure() << "muted flag of another round than " << round;
  if (settings.GetString("Kill.Tag") != "round-" + std::to_string(round))
    return ::testing::AssertionFailure() << "tag of another round than " << round;
  return ::testing::AssertionSuccess();
}

// The child: goes on from the round on disk, tells the parent through `ready` which round
// that is, then saves round after round. Never returns; the parent kills it.
[[noreturn]] void SaveUntilKilled(const std::string& path, int ready) {
  SettingManager settings(path);
  settings.SetAutoSave(false);
  int round = settings.Load() ? settings.GetInt("Kill.Round", -1) : -1;
  if (::write(ready, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) _exit(4);
  for (;;) {
    WriteRound(settings, ++round);
    if (!settings.Save()) _exit(3);
  }
}

class SettingKill : public SettingTestFolder {};

TEST_F(SettingKill, AKillAtAnyMomentLeavesTheOldSaveOrTheNewOneWhole) {
  {
    SettingManager first(SettingsPath());
    WriteRound(first, 0);
    ASSERT_TRUE(first.Save());
  }
  std::mt19937 random(20261223);
  // About one save's time on a disk that really syncs (more on one that does not): kills land
  // in every step of a save and between saves.
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int lastRound = 0;
  int leftTemporaryFiles = 0;
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    std::fflush(nullptr);  // nothing buffered is written twice by the child
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveUntilKilled(SettingsPath(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    int loaded = -1;
    const bool started = ::read(pipeEnds[0], &loaded, sizeof loaded) == sizeof loaded;
    ::close(pipeEnds[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the child stopped before it loaded the file, status " << status;
    EXPECT_EQ(loaded, lastRound) << "the child's start did not load the last save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself: " << status;

    if (TempFileCount() > 0) ++leftTemporaryFiles;
    SettingManager next(SettingsPath());
    ASSERT_TRUE(next.Load()) << "the file does not load:\n" << ReadFile(SettingsPath());
    int round = 0;
    ASSERT_TRUE(HoldsOneWholeRound(next, round)) << ReadFile(SettingsPath());
    EXPECT_GE(round, lastRound) << "the file went back to an older save";
    lastRound = round;
    EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"}))
        << "the next start clears what a kill left";
  }
  std::printf("200 kills: %d saves survived; %d kills left a temporary file behind\n", lastRound,
              leftTemporaryFiles);
}

}  // namespace
}  // namespace Framework
