// The settings file is the player's: whatever stands at its path, whatever it holds, and
// whatever the disk does, the game never loses their progress to it nor turns it against them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>

#include "framework/io/FaultyFileIo.h"
#include "framework/io/HostilePaths.h"
#include "framework/setting/SettingManager.h"
#include "framework/setting/SettingTestFolder.h"

namespace Framework {
namespace {

using Testing::HostilePath;

// The fixture supplies the folder and the captured log, the parameter supplies what stands at the
// settings path. A new entry in HostilePaths() therefore runs through the same checks without a
// new test here.
class SettingsAtAHostilePath : public SettingTestFolder, public ::testing::WithParamInterface<HostilePath> {};

TEST_P(SettingsAtAHostilePath, IsOneErrorThePlayStartsFromDefaultsAndNothingIsTouched) {
  // An empty optional means this machine can not create that kind of path, so the case is skipped
  // instead of failing.
  const std::optional<std::string> path = GetParam().make(m_Folder);
  if (!path) GTEST_SKIP() << "this machine can not make a " << GetParam().name;
  // The snapshot is taken after the hostile path is made and before a manager exists, so any
  // difference at the end comes from the manager.
  const std::string before = Testing::TreePrint(m_Folder);
  {
    SettingManager settings(*path);
    EXPECT_FALSE(settings.Load());
    EXPECT_TRUE(settings.SavingRefused());
    EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 1);
    // The change gives both save calls something to write; without it they could return false
    // simply because nothing had changed.
    settings.SetInt("Setting.PlayerLevel", 4);
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(settings.SaveIfDirty());
    // Shutdown and the destructor both run before the folder is compared, so a write or a leftover
    // from either would show up too.
    settings.Shutdown();
  }
  // One error covers the whole run: the two refused saves and the shutdown must not log further
  // errors. ASSERT stops here on a mismatch, since front() on an empty log would be undefined.
  ASSERT_EQ(m_Log.Count(LogLevel::Error), 1u);
  const std::string& error = m_Log.Lines().front().message;
  // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
  // with". The other message checks in these tests use the same form.
  EXPECT_EQ(error.rfind("Settings file refused: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_NE(error.find("The game plays on defaults and saves nothing there."), std::string::npos) << error;
  EXPECT_EQ(Testing::TreePrint(m_Folder), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsAtAHostilePath, ::testing::ValuesIn(Testing::HostilePaths()),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingFileSafety : public SettingTestFolder {};

TEST_F(SettingFileSafety, AFileTooLargeForSettingsIsRefusedAndKept) {
  WriteFile(SettingsPath(), "{}");
  // Growing the file with resize_file fills it with zero bytes up to 16777217, one more than the
  // limit of 16777216. The content is then no JSON either, so the log check below matters: it
  // shows that the size was the ground for refusal.
  std::filesystem::resize_file(SettingsPath(), SettingManager::MaxFileBytes + 1);
  SettingManager settings(SettingsPath());
  EXPECT_FALSE(settings.Load());
  EXPECT_TRUE(settings.SavingRefused());
  EXPECT_TRUE(m_Log.ContainsText("it holds more than 16777216 bytes"));
  settings.SetInt("Setting.PlayerLevel", 2);
  EXPECT_FALSE(settings.Save());
  // The unchanged size shows that the file was not overwritten, and the single entry shows that it
  // was not moved aside as a corrupt one would be.
  EXPECT_EQ(std::filesystem::file_size(SettingsPath()), SettingManager::MaxFileBytes + 1);
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"}));
}

// One value the store can not hold costs only its own key: the player's level stays.
struct HostileValue {
  const char* name;
  // It must use the key Setting.GameCount, because the test expects that name in the warning and
  // sets its range.
  std::string entry;  // one "key": value pair of the file
  const char* reason;
};

class OneHostileValue : public SettingTestFolder, public ::testing::WithParamInterface<HostileValue> {};

// The bad entry stands between two good ones, so the load has to carry on behind it: the level
// before it and the count after it must both arrive.
TEST_P(OneHostileValue, IsSkippedWithAWarningAndTheRestIsKept) {
  WriteFile(SettingsPath(),
            "{\"Setting.PlayerLevel\": 40, " + GetParam().entry + ", \"Setting.WifeCount\": 3}");
  SettingManager settings(SettingsPath());
  // The ranges are set before Load, so a stored value is checked as it is read. 2147483647 fits an
  // int but not 0..1000000, and is dropped for that alone.
  settings.SetIntRange("Setting.PlayerLevel", 1, 99);
  settings.SetIntRange("Setting.GameCount", 0, 1000000);
  EXPECT_TRUE(settings.Load()) << "the file itself is sound";
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 40);
  EXPECT_EQ(settings.GetInt("Setting.WifeCount", 0), 3);
  // The skipped key is absent from the store, not present with a default or a clamped value.
  EXPECT_EQ(settings.GetAllSettingNames(),
            (std::vector<std::string>{"Setting.PlayerLevel", "Setting.WifeCount"}));
  // One bad value gives one warning; a second would mean that a good neighbour was reported too.
  ASSERT_EQ(m_Log.Count(LogLevel::Warning), 1u);
  const std::string& warning = m_Log.Lines().back().message;
  EXPECT_EQ(warning.rfind("Setting 'Setting.GameCount' in '" + SettingsPath() + "' is ignored: ", 0), 0u)
      << warning;
  EXPECT_NE(warning.find(GetParam().reason), std::string::npos) << warning;
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"})) << "nothing is moved aside";
}

// The cases fail in different ways: 1e309 is beyond a double's largest value of about 1.8e308, NaN
// and Infinity are not JSON at all, and the plain integers break only the range. In the nested
// case the value starts at column 50 of the file, yet column 513 is expected: the position counts
// from the value's own first bracket, and the 513th bracket is the one too deep.
INSTANTIATE_TEST_SUITE_P(
    Values, OneHostileValue,
    ::testing::Values(
        HostileValue{"Overflow", "\"Setting.GameCount\": 1e309", "'1e309' is no value JSON can hold"},
        HostileValue{"NegativeOverflow", "\"Setting.GameCount\": -1e309",
                     "'-1e309' is no value JSON can hold"},
        HostileValue{"NaN", "\"Setting.GameCount\": NaN", "'NaN' is no value JSON can hold"},
        HostileValue{"Infinity", "\"Setting.GameCount\": Infinity", "'Infinity' is no value JSON"},
        HostileValue{"OutOfItsRange", "\"Setting.GameCount\": 2147483647",
                     "the integer 2147483647 is out of range"},
        HostileValue{"Negative", "\"Setting.GameCount\": -5", "the integer -5 is out of range"},
        HostileValue{"NestedTooDeep",
                     "\"Setting.GameCount\": " + std::string(600, '[') + std::string(600, ']'),
                     "JSON nested deeper than 512 levels at line 1, column 513"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the order is reversed: the value is loaded while no range exists, so SetIntRange has to
// apply to values already in the store.
TEST_F(SettingFileSafety, AStoredValueOutsideARangeGivenLaterIsDropped) {
  WriteFile(SettingsPath(), R"({"Setting.PlayerLevel": 2147483647, "Setting.WifeCount": 3})");
  SettingManager settings(SettingsPath());
  ASSERT_TRUE(settings.Load());
  settings.SetIntRange("Setting.PlayerLevel", 1, 99);
  // The caller's default of 1 comes back. Clamping to the range would have given 99 and handed the
  // player the highest level.
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 1);
  EXPECT_TRUE(
      m_Log.Contains(LogLevel::Warning, "Setting 'Setting.PlayerLevel' in '" + SettingsPath() +
                                            "' is ignored: the integer 2147483647 is outside 1..99."));
  // The upper bound belongs to the range, and a key whose stored value was dropped can be set
  // again.
  settings.SetInt("Setting.PlayerLevel", 99);
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 99);
  EXPECT_EQ(settings.GetInt("Setting.WifeCount", 0), 3);
}

// A newer version may keep values this one does not read; they go back into every save.
TEST_F(SettingFileSafety, ValuesThisVersionDoesNotReadAreKeptAcrossSaves) {
  WriteFile(SettingsPath(), R"({"Future.Table": {"a": [1, 2]}, "Future.List": [true], "Future.Null": null,
                                "Setting.PlayerLevel": 3})");
  {
    SettingManager settings(SettingsPath());
    ASSERT_TRUE(settings.Load());
    // Tables, lists and nulls are kept outside the list of settings, so code that walks the names
    // does not meet them.
    EXPECT_EQ(settings.GetAllSettingNames(), (std::vector<std::string>{"Setting.PlayerLevel"}));
    settings.SetInt("Setting.PlayerLevel", 4);
    ASSERT_TRUE(settings.Save());
  }
  // The whole text is compared, which also fixes the format: keys in sorted order whatever their
  // order in the file, two spaces of indent and a final newline. Only the level has changed, from
  // 3 to 4.
  EXPECT_EQ(ReadFile(SettingsPath()),
            "{\n  \"Future.List\": [\n    true\n  ],\n  \"Future.Null\": null,\n  \"Future.Table\": {\n    "
            "\"a\": [\n"
            "      1,\n      2\n    ]\n  },\n  \"Setting.PlayerLevel\": 4\n}\n");
  EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0u);

  // A key this version writes itself takes the place of the kept value.
  SettingManager settings(SettingsPath());
  // The first manager has left its scope by now, so this one can take the file over and save to
  // it.
  ASSERT_TRUE(settings.Load());
  settings.SetBool("Future.Null", true);
  // RemoveSetting also works on a kept value that the names do not list, and returns true for it.
  EXPECT_TRUE(settings.RemoveSetting("Future.List"));
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ReadFile(SettingsPath()).find("Future.List"), std::string::npos);
  EXPECT_NE(ReadFile(SettingsPath()).find("\"Future.Null\": true"), std::string::npos);
}

// A file that is there but can not be read now is not corrupt: it stays, nothing is saved over
// it, and it is read again later; its values then come back.
TEST_F(SettingFileSafety, AFileThatCanNotBeReadNowIsKeptAndReadAgainLater) {
  struct Case {
    const char* name;
    FaultyFileIo::Op op;
    int error;
  };
  // EIO and EACCES both mean that the content is unknown, not that it is bad, so none of these
  // cases may move the file aside.
  const Case cases[] = {{"open I/O error", FaultyFileIo::Op::Open, EIO},
                        {"read I/O error", FaultyFileIo::Op::Read, EIO},
                        {"open refused", FaultyFileIo::Op::Open, EACCES}};
  const std::string saved = "{\"Setting.PlayerLevel\": 40, \"Setting.WifeCount\": 3}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by the cases, and an earlier message would satisfy the text checks for a
    // later one.
    m_Log.Clear();
    // The file is written anew for each case because the case before it ends with a merged save
    // that adds Setting.MusicMuted.
    WriteFile(SettingsPath(), saved);
    FaultyFileIo io;
    // Fail stays in force until Clear, unlike FailNth, so reading again within the same Load can
    // not help and the read stays pending.
    io.Fail(c.op, c.error);
    SettingManager settings(SettingsPath(), &io);
    EXPECT_FALSE(settings.Load());
    EXPECT_TRUE(settings.ReadPending());
    // The level of 40 on disk is not known yet, so the default applies.
    EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 1);
    EXPECT_TRUE(m_Log.ContainsText("Settings file '" + SettingsPath() + "' can not be read now (opening") ||
                m_Log.ContainsText("Settings file '" + SettingsPath() + "' can not be read now (reading"));
    EXPECT_TRUE(
        m_Log.ContainsText("the game plays on defaults, saves nothing over it and reads it again later."));

    // Play on defaults: a level is gained and a key the file lacks is set; nothing is written.
    settings.SetInt("Setting.PlayerLevel", 2);
    settings.SetBool("Setting.MusicMuted", true);
    EXPECT_FALSE(settings.Save());
    // EndOfFrame drives the later reads. With the fault still in place these frames must neither
    // end the wait nor write the changes made above over the file.
    for (int frame = 0; frame < 3 * SettingManager::RetryFrames; ++frame) settings.EndOfFrame();
    EXPECT_TRUE(settings.ReadPending());
    EXPECT_EQ(ReadFile(SettingsPath()), saved);
    EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"}));
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0u);

    // The disk recovers: within the longest back-off the file is read again.
    io.Clear();
    // The loop ends as soon as the read succeeds, and the bound turns a manager that has stopped
    // retrying into a failed check instead of an endless loop.
    for (int frame = 0; frame < SettingManager::MaxRetryFrames && settings.ReadPending(); ++frame)
      settings.EndOfFrame();
    EXPECT_FALSE(settings.ReadPending());
    // On the late read the two sides are merged by key: the level is 40 in the file and 2 in play,
    // so 40 stays, while the muted flag exists only in play and survives.
    EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 40) << "the file's values win";
    EXPECT_EQ(settings.GetInt("Setting.WifeCount", 0), 3);
    EXPECT_TRUE(settings.GetBool("Setting.MusicMuted")) << "what only the play set is kept";
    // No Save is called after the recovery, so the merged values must reach the disk through
    // EndOfFrame; the fresh manager below reads them from there.
    settings.EndOfFrame();
    SettingManager reloaded(SettingsPath());
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetInt("Setting.PlayerLevel", 1), 40);
    EXPECT_TRUE(reloaded.GetBool("Setting.MusicMuted"));
  }
}

// Two games on one file: the second reads it and saves nothing, so the two never race.
TEST_F(SettingFileSafety, ASecondGameOnTheSameFileReadsItAndSavesNothing) {
  SettingManager first(SettingsPath());
  // No file has been written yet: a missing file counts as a successful load, and saving is
  // allowed.
  ASSERT_TRUE(first.Load());
  first.SetInt("Setting.PlayerLevel", 5);
  ASSERT_TRUE(first.Save());
  EXPECT_TRUE(std::filesystem::is_regular_file(SettingsPath() + ".lock"));

  {
    SettingManager second(SettingsPath());
    // Load succeeds although saving is refused, so callers must ask SavingRefused and not infer it
    // from Load. A hostile path differs in that Load fails as well.
    EXPECT_TRUE(second.Load());
    EXPECT_TRUE(second.SavingRefused());
    EXPECT_EQ(second.GetInt("Setting.PlayerLevel", 1), 5);
    EXPECT_TRUE(
        m_Log.Contains(LogLevel::Warning, "Settings file '" + SettingsPath() +
                                              "' is in use by another running game: this game reads it but "
                                              "saves nothing, so what it changes is lost when it ends."));
    second.SetInt("Setting.PlayerLevel", 1);
    EXPECT_FALSE(second.Save());
  }
  // The second manager is gone by now, and its end must not have taken the first one's right to
  // save. The file then equals the first one's text, so the level of 1 set by the second never
  // reached it.
  first.SetInt("Setting.PlayerLevel", 6);
  ASSERT_TRUE(first.Save());
  EXPECT_EQ(ReadFile(SettingsPath()), first.ToText());
}

// The first manager only loads and then leaves its scope without a call to Shutdown, so its
// destructor has to release the lock. Otherwise the next one would find saving refused, as in the
// test above.
TEST_F(SettingFileSafety, TheLockGoesWithItsGame) {
  {
    SettingManager first(SettingsPath());
    ASSERT_TRUE(first.Load());
  }
  SettingManager next(SettingsPath());
  ASSERT_TRUE(next.Load());
  EXPECT_FALSE(next.SavingRefused());
  next.SetInt("Setting.PlayerLevel", 2);
  EXPECT_TRUE(next.Save());
}

}  // namespace
}  // namespace Framework
