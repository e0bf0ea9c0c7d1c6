/*
 * Runs the settings store over an I/O layer that fails on demand, then checks what is left on
 * disk, in memory and in the log. The fixture puts a good file in place, Store() loads it and
 * changes memory, and a test then arms a fault and saves, directly or through Update(). The load
 * goes through the same m_Io, so a fault meant for the save must be armed after Store() has
 * returned. m_Io also counts and records its calls, which lets tests check their order and number;
 * Clear() ends the faults and starts the counts from zero. The last two tests loop over a save and
 * a load, failing a later call in each run.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/AtomicFile.h"
#include "framework/io/FaultyFileIo.h"
#include "framework/log/Text.h"
#include "framework/setting/SettingManager.h"
#include "framework/setting/SettingTestFolder.h"

namespace Framework {
namespace {

// Compared byte for byte with the file after a failed save, which works because WriteFile and
// ReadFile both open in binary mode.
constexpr const char* OldText = "{\n  \"Setting.PlayerLevel\": 4\n}\n";

// A store whose last good file holds level 4 and whose memory holds level 5, unsaved.
class SettingSaveFault : public SettingTestFolder {
 protected:
  void SetUp() override {
    SettingTestFolder::SetUp();
    WriteFile(SettingsPath(), OldText);
  }
  // Built on first use, so tests that need a manager on another path never load this one. The two
  // SetInt calls leave it dirty, which is what makes a later Save() or Update() write.
  SettingManager& Store() {
    if (!m_Settings) {
      m_Settings = std::make_unique<SettingManager>(SettingsPath(), &m_Io);
      EXPECT_TRUE(m_Settings->Load());
      m_Settings->SetInt("Setting.PlayerLevel", 5);
      m_Settings->SetInt("Setting.MaxWifeCount", 0);
    }
    return *m_Settings;
  }
  // The order matters: faults are lifted first, so that anything the manager still writes as it
  // goes succeeds, and the manager goes before the folder it writes to.
  void TearDown() override {
    m_Io.Clear();
    m_Settings.reset();
    SettingTestFolder::TearDown();
  }
  /// The message with the name of the save's temporary file (its process and number change
  /// from run to run) written as "<temp>".
  std::string WithTempName(std::string message) const {
    // The prefix has to reach back to the opening quote of the name in the message, or the
    // expected "opening '<temp>' failed" would not match. The digits and dashes after it are
    // swallowed too, so a prefix followed by "123-4" becomes just "<temp>".
    const std::string prefix = AtomicFile::TempPrefix(SettingsPath());
    for (std::size_t at = message.find(prefix); at != std::string::npos; at = message.find(prefix, at + 1)) {
      std::size_t end = at + prefix.size();
      // The cast is needed because std::isdigit is undefined for negative char values, which a
      // path with non-ASCII bytes can hold.
      while (end < message.size() &&
             (std::isdigit(static_cast<unsigned char>(message[end])) || message[end] == '-'))
        ++end;
      message.replace(at, end - at, "<temp>");
    }
    return message;
  }

  // Declared before m_Settings, which keeps a pointer to it, so that it is destroyed after it.
  FaultyFileIo m_Io;
  std::unique_ptr<SettingManager> m_Settings;
};

// One way for a save to fail. inject is a plain function pointer, so the lambdas in the list below
// cannot capture anything. failure is matched as the start of the error, so it may stop before a
// part that varies, such as the byte count after "0 of ".
struct FaultCase {
  const char* name;
  void (*inject)(FaultyFileIo&);
  const char* failure;  // the error after "failed: "; {0} is the temporary file, {1} the settings file
};

// Adds the parameter in a subclass so that the TEST_F cases can go on using SettingSaveFault
// without one.
class SettingWriteFailure : public SettingSaveFault, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SettingWriteFailure, IsReportedAndKeepsTheLastGoodFile) {
  SettingManager& settings = Store();
  GetParam().inject(m_Io);
  EXPECT_FALSE(settings.Save());

  const std::string expected = "Saving settings to '" + SettingsPath() +
                               "' failed: " + Text::Format(GetParam().failure, "<temp>", SettingsPath());
  // An assertion that ends the test, because back() on an empty list in the next step would be
  // undefined.
  ASSERT_EQ(m_Log.Count(LogLevel::Error), 1u);
  const std::string message = WithTempName(m_Log.Lines().back().message);
  // rfind with position 0 can match only at the start, so this is a "starts with" check.
  EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
  EXPECT_EQ(ReadFile(SettingsPath()), OldText) << "the last good file is untouched";
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"})) << "no temporary file is left";
  EXPECT_TRUE(settings.IsDirty()) << "the changes are still to be saved";
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel"), 5) << "memory keeps the new values";

  // The same manager saves again with no new change, which works only if the failed save left it
  // dirty. A second manager without m_Io then reads the result from disk, so the value cannot come
  // from the first one's memory.
  m_Io.Clear();
  EXPECT_TRUE(settings.Save());
  SettingManager reloaded(SettingsPath());
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("Setting.PlayerLevel"), 5);
}

// The last lambda names each case after its name field; GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, SettingWriteFailure,
    ::testing::Values(
        FaultCase{"OpenNoSpace", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Open, ENOSPC); },
                  "opening '{0}' failed: No space left on device"},
        FaultCase{"WriteNoSpace", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Write, ENOSPC); },
                  "writing '{0}' failed: No space left on device"},
        FaultCase{"WriteIoError", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Write, EIO); },
                  "writing '{0}' failed: Input/output error"},
        FaultCase{"ShortWriteThenNoSpace",
                  [](FaultyFileIo& io) {
                    // The first write takes at most 7 bytes and passes, and the 1 below lets that
                    // one call through before the fault starts. The failure thus hits a temporary
                    // file that is already partly written.
                    io.LimitWrites(7);
                    io.Fail(FaultyFileIo::Op::Write, ENOSPC, 1);
                  },
                  "writing '{0}' failed: No space left on device"},
        FaultCase{"WriteWithoutProgress", [](FaultyFileIo& io) { io.LimitWrites(0); },
                  "writing '{0}' failed: short write, 0 of "},
        FaultCase{"SyncIoError", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Sync, EIO); },
                  "flushing '{0}' failed: Input/output error"},
        FaultCase{"CloseIoError", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Close, EIO); },
                  "closing '{0}' failed: Input/output error"},
        FaultCase{"RenameFails", [](FaultyFileIo& io) { io.Fail(FaultyFileIo::Op::Rename, EIO); },
                  "renaming '{0}' to '{1}' failed: Input/output error."}),
    [](const auto& info) { return std::string(info.param.name); });

// Syncing the file before the rename keeps a crash from leaving the settings name on incomplete
// data. Syncing the folder afterwards makes the rename itself durable.
TEST_F(SettingSaveFault, TheTemporaryFileIsFlushedBeforeTheRenameAndTheFolderAfter) {
  SettingManager& settings = Store();
  // Store() has already loaded through m_Io, so its calls are in the trace and must be skipped.
  const std::size_t before = m_Io.Trace().size();
  ASSERT_TRUE(settings.Save());
  using Op = FaultyFileIo::Op;
  const std::vector<Op> save(m_Io.Trace().begin() + static_cast<std::ptrdiff_t>(before), m_Io.Trace().end());
  EXPECT_EQ(save, (std::vector<Op>{Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename, Op::Open, Op::Sync,
                                   Op::Close}));
}

// A new folder is an entry in its parent, so it can be lost in a crash unless the parent is synced
// as well.
TEST_F(SettingSaveFault, AFirstSaveIntoNewFoldersAlsoFlushesTheFoldersThatHoldThem) {
  SettingManager settings(PathOf("new/deeper/settings.json"), &m_Io);
  settings.SetInt("Setting.PlayerLevel", 2);
  ASSERT_TRUE(settings.Save());
  using Op = FaultyFileIo::Op;
  const std::vector<Op> folderSync{Op::Open, Op::Sync, Op::Close};
  // Nothing is loaded here, so the whole trace belongs to the save: 2 folders made, 5 calls for
  // the file and 3 times 3 for the folder syncs, 16 in all.
  std::vector<Op> expected{Op::MakeDirectory, Op::MakeDirectory, Op::Open,  Op::Write,
                           Op::Sync,          Op::Close,         Op::Rename};
  for (int folder = 0; folder < 3; ++folder)  // deeper, new, and the folder that holds new
    expected.insert(expected.end(), folderSync.begin(), folderSync.end());
  EXPECT_EQ(m_Io.Trace(), expected);

  const std::size_t before = m_Io.Trace().size();
  settings.SetInt("Setting.PlayerLevel", 3);
  ASSERT_TRUE(settings.Save());
  // Five calls for the file, Open to Rename, and three to sync its folder.
  EXPECT_EQ(m_Io.Trace().size() - before, 8u) << "later saves sync only the file's own folder";
}

TEST_F(SettingSaveFault, ShortWritesThatKeepGoingStillWriteTheWholeFile) {
  SettingManager& settings = Store();
  // OldText alone is 31 bytes, which takes 11 writes of 3, and the text saved here has a further
  // setting. That is why more than 10 writes are expected.
  m_Io.LimitWrites(3);
  ASSERT_TRUE(settings.Save());
  EXPECT_GT(m_Io.Calls(FaultyFileIo::Op::Write), 10);
  EXPECT_EQ(ReadFile(SettingsPath()), settings.ToText());
}

TEST_F(SettingSaveFault, AFolderThatCannotBeCreatedIsReported) {
  const std::string path = PathOf("new/settings.json");
  SettingManager settings(path, &m_Io);
  settings.SetInt("Setting.PlayerLevel", 2);
  m_Io.Fail(FaultyFileIo::Op::MakeDirectory, EACCES);
  EXPECT_FALSE(settings.Save());
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "Saving settings to '" + path + "' failed: creating folder '" +
                                                  PathOf("new") + "' failed: Permission denied."));
  EXPECT_EQ(m_Io.Calls(FaultyFileIo::Op::Open), 0) << "no file is opened in a folder that is not there";
}

// Once the rename is done there is no way back to the old file, so a false result from Save() does
// not mean that the disk still holds the old text.
TEST_F(SettingSaveFault, AFolderSyncFailureIsReportedAfterTheNewFileIsInPlace) {
  SettingManager& settings = Store();
  m_Io.Fail(FaultyFileIo::Op::Sync, EIO, 1);  // the file's sync passes, the folder's fails
  EXPECT_FALSE(settings.Save()) << "the rename may not be durable yet";
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "Saving settings to '" + SettingsPath() +
                                                  "' failed: flushing folder '" + m_Folder.string() +
                                                  "' failed: Input/output error."));
  EXPECT_EQ(ReadFile(SettingsPath()), settings.ToText());
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"}));
}

TEST_F(SettingSaveFault, AFolderThatCannotBeSyncedAtAllIsNotAnError) {
  SettingManager& settings = Store();
  // EINVAL is how a file system says that it cannot sync a folder, unlike the EIO above, which
  // reports a sync that went wrong. The file's own sync is again let through first.
  m_Io.Fail(FaultyFileIo::Op::Sync, EINVAL, 1);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(m_Log.Count(LogLevel::Error), 0u);
}

TEST_F(SettingSaveFault, AFailedSaveIsRetriedOnTheNextChangeNotEveryFrame) {
  SettingManager& settings = Store();
  m_Io.Fail(FaultyFileIo::Op::Write, ENOSPC);
  // The store is dirty, so the first Update() tries to save and fails; the other four must not
  // touch the disk.
  for (int frame = 0; frame < 5; ++frame) settings.Update(0.016f, 0.016f);
  EXPECT_EQ(m_Io.Calls(FaultyFileIo::Op::Write), 1);
  EXPECT_EQ(m_Log.Count(LogLevel::Error), 1u);

  // A change brings the next try forward to the following Update(). The fault is still armed, so
  // this second write fails as well.
  settings.SetInt("Setting.PlayerExp", 10);
  settings.Update(0.016f, 0.016f);
  EXPECT_EQ(m_Io.Calls(FaultyFileIo::Op::Write), 2);

  m_Io.Clear();
  settings.Shutdown();
  EXPECT_FALSE(settings.IsDirty()) << "shutdown tries again whatever failed before";
  EXPECT_NE(ReadFile(SettingsPath()).find("\"Setting.PlayerExp\": 10"), std::string::npos);
}

TEST_F(SettingSaveFault, AFailedSaveIsTriedAgainAfterAWhileWithoutAnyChange) {
  SettingManager& settings = Store();
  m_Io.Fail(FaultyFileIo::Op::Write, ENOSPC);
  ASSERT_FALSE(settings.Save());  // a wife taken, say, while the disk is full
  // Runs that many updates and returns the writes counted since the last Clear(), not just those
  // of this batch.
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) settings.Update(0.016f, 0.016f);
    return m_Io.Calls(FaultyFileIo::Op::Write);
  };
  // The wait doubles after each failure. With R for RetryFrames, the tries fall on updates R, 3R
  // and 7R after the failed Save(), and each pair of checks pins the last quiet update and the one
  // that writes.
  EXPECT_EQ(frames(SettingManager::RetryFrames - 1), 1);
  EXPECT_EQ(frames(1), 2) << "tried again after a while";
  EXPECT_EQ(frames(2 * SettingManager::RetryFrames - 1), 2) << "and after twice that while";
  EXPECT_EQ(frames(1), 3);

  m_Io.Clear();  // the disk has room again
  // Clear() resets the write count but not the manager's wait, which still runs its full 4R
  // updates.
  EXPECT_EQ(frames(4 * SettingManager::RetryFrames - 1), 0);
  EXPECT_EQ(frames(1), 1);
  EXPECT_FALSE(settings.IsDirty());
  EXPECT_NE(ReadFile(SettingsPath()).find("\"Setting.PlayerLevel\": 5"), std::string::npos);
  EXPECT_EQ(m_Log.Count(LogLevel::Error), 3u) << "one error a failed try, not one a frame";
}

// Fails each call of a save in turn, one per run, until a run has no call left to fail: the
// file on disk is always the old one or the new one, whole, and nothing else is left beside it.
TEST_F(SettingSaveFault, FailingAnyOneCallLeavesTheOldFileOrTheNewOne) {
  std::string newText;
  // Has no end condition of its own: it stops at the first run in which call n was never reached.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    // Each run needs the old file back, since the run before may have replaced it.
    WriteFile(SettingsPath(), OldText);
    FaultyFileIo io;
    SettingManager settings(SettingsPath(), &io);
    ASSERT_TRUE(settings.Load());
    settings.SetInt("Setting.PlayerLevel", 5);
    settings.SetString("Setting.Language", "English");
    newText = settings.ToText();
    // Armed after the load, so n counts the calls of the save alone. If a save makes 8 calls, runs
    // 1 to 8 hit the fault and run 9 gets through and ends the loop.
    io.FailNthCall(n, EIO);
    const int before = io.TotalCalls();
    const bool saved = settings.Save();
    const bool faultHit = io.TotalCalls() - before >= n;

    const std::string onDisk = ReadFile(SettingsPath());
    // Both texts are allowed because a fault after the rename, in the folder's sync, fails the
    // save with the new file already in place.
    EXPECT_TRUE(onDisk == OldText || onDisk == newText) << onDisk;
    if (saved) {
      EXPECT_EQ(onDisk, newText);
    }
    // Holds in both directions: a fault in any call must be reported, and a save without one must
    // succeed.
    EXPECT_EQ(saved, !faultHit);
    EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"}));
    settings.SetAutoSave(false);
    io.Clear();
    settings.RemoveAllSettings();  // nothing to write when it goes
    settings.Save();
    if (!faultHit) break;
    // Keeps a save whose number of calls grows with n from looping forever.
    ASSERT_LT(n, 100) << "a save takes a handful of calls";
  }
}

// The same for a load: the good file is read, or kept whole under the aside name; never lost.
TEST_F(SettingSaveFault, FailingAnyOneCallOfALoadNeverLosesTheFile) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    // Frees the aside name that an earlier run may have used, so this run's file would get number
    // 1 again. Removing a file that is not there is no error.
    std::filesystem::remove(SettingsPath() + ".corrupt-1");
    WriteFile(SettingsPath(), OldText);
    FaultyFileIo io;
    SettingManager settings(SettingsPath(), &io);
    // Armed before the load on a fresh io, so the total count can be compared with n directly.
    io.FailNthCall(n, EIO);
    const bool loaded = settings.Load();
    const bool faultHit = io.TotalCalls() >= n;
    // The result is not tied to faultHit, so a load may get past a fault. What counts is that the
    // old text survives under one of the two names.
    if (loaded) {
      EXPECT_EQ(settings.GetInt("Setting.PlayerLevel"), 4);
      EXPECT_EQ(ReadFile(SettingsPath()), OldText);
    } else {
      EXPECT_EQ(ReadFile(SettingsPath() + ".corrupt-1"), OldText);
    }
    if (!faultHit) break;
    ASSERT_LT(n, 100);
  }
}

}  // namespace
}  // namespace Framework
