/*
 * Loads prepared settings files through a fresh SettingManager and checks what it keeps, what it
 * logs and what is left in the folder. A corrupt file is moved aside under the next free number, a
 * read that fails once is repeated, and a single bad entry is skipped while the others load. Where
 * the disk has to fail, a FaultyFileIo is armed first and then passed to the manager, so the fault
 * is in place before Load. The last part checks how the default path follows from the environment,
 * first with given values and then with real variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/io/AtomicFile.h"
#include "framework/io/FaultyFileIo.h"
#include "framework/setting/SettingManager.h"
#include "framework/setting/SettingTestFolder.h"

namespace Framework {
namespace {

struct CorruptCase {
  const char* name;
  // The length is not stored, so a case can not hold a zero byte: the text would end there.
  const char* text;
  const char* reason;  // a fragment of the warning
};

class CorruptSettingFile : public SettingTestFolder, public ::testing::WithParamInterface<CorruptCase> {};

// The whole life of a corrupt file is followed: it is moved away, the store starts with no values,
// and the next save creates a good file at the old path.
TEST_P(CorruptSettingFile, IsMovedAsideWithAWarningAndTheStoreStartsFromDefaults) {
  WriteFile(SettingsPath(), GetParam().text);
  SettingManager settings(SettingsPath());
  EXPECT_FALSE(settings.Load());
  EXPECT_EQ(settings.Count(), 0u);
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 1);

  const std::string aside = SettingsPath() + ".corrupt-1";
  // The original name must be gone as well: a copy left there would be found corrupt again at the
  // next start.
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json.corrupt-1"}));
  EXPECT_EQ(ReadFile(aside), GetParam().text) << "the broken file is kept byte for byte";
  // A file that was moved aside successfully is a warning; it becomes an error only when the move
  // fails.
  ASSERT_EQ(m_Log.Count(LogLevel::Warning), 1u);
  const std::string& warning = m_Log.Lines().back().message;
  EXPECT_EQ(warning.rfind("Settings file '" + SettingsPath() + "' is corrupt (", 0), 0u) << warning;
  EXPECT_NE(warning.find(GetParam().reason), std::string::npos) << warning;
  EXPECT_NE(warning.find("; it was moved to '" + aside + "' and the settings start from defaults."),
            std::string::npos)
      << warning;

  // The store goes on working and its next save writes a good file again.
  settings.SetInt("Setting.PlayerLevel", 2);
  // Saving is not refused after corruption, because the broken text is already kept under another
  // name and nothing can be overwritten.
  ASSERT_TRUE(settings.Save());
  SettingManager reloaded(SettingsPath());
  EXPECT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("Setting.PlayerLevel", 1), 2);
}

// The cases fall into two groups: texts that do not parse, and valid JSON whose top level is not
// an object. In "{not json" the n could still begin null, so the parser stops at the o in column
// 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, CorruptSettingFile,
    ::testing::Values(CorruptCase{"NotJson", "{not json", "parse error at line 1, column 3"},
                      CorruptCase{"Empty", "", "unexpected end of input"},
                      CorruptCase{"CutShort", "{\"Setting.PlayerLevel\": 4,", "unexpected end of input"},
                      CorruptCase{"TrailingGarbage", "{} {}", "parse error"},
                      CorruptCase{"Binary", "\x01\x02\xff\xfe", "parse error"},
                      CorruptCase{"Array", "[1, 2]", "it holds an array, not an object"},
                      CorruptCase{"Number", "42", "it holds a number, not an object"},
                      CorruptCase{"Text", "\"settings\"", "it holds a string, not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

using SettingLoad = SettingTestFolder;

// With numbers 1 and 2 taken, the third file has to become .corrupt-3. A plain rename onto a used
// name would replace the older file without a word.
TEST_F(SettingLoad, AnotherCorruptFileNeverOverwritesAnEarlierOne) {
  WriteFile(SettingsPath() + ".corrupt-1", "first");
  WriteFile(SettingsPath() + ".corrupt-2", "second");
  WriteFile(SettingsPath(), "third");
  SettingManager settings(SettingsPath());
  EXPECT_FALSE(settings.Load());
  EXPECT_EQ(ReadFile(SettingsPath() + ".corrupt-1"), "first");
  EXPECT_EQ(ReadFile(SettingsPath() + ".corrupt-2"), "second");
  EXPECT_EQ(ReadFile(SettingsPath() + ".corrupt-3"), "third");
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

// One read that fails says nothing about the file: it is read again and kept.
TEST_F(SettingLoad, OneFailedReadIsTriedAgainAndTheFileKept) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*inject)(FaultyFileIo&);
    const char* reason;
  };
  // Each fault hits only the first open or read, so the second try within the same Load succeeds.
  // The early end delivers no bytes and reports no error, so it can be noticed only by comparing
  // with the expected size.
  const Case cases[] = {
      {"I/O error", [](FaultyFileIo& io) { io.FailNth(FaultyFileIo::Op::Read, 1, EIO); },
       "Input/output error"},
      {"open fails", [](FaultyFileIo& io) { io.FailNth(FaultyFileIo::Op::Open, 1, EIO); },
       "Input/output error"},
      {"read ends early", [](FaultyFileIo& io) { io.EndNthRead(1); }, "short read, 0 of 26 bytes read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Log.Clear();
    // This text is 26 bytes long, and the short read case expects that number in its message;
    // change both together.
    WriteFile(SettingsPath(), "{\"Setting.PlayerLevel\": 7}");
    FaultyFileIo io;
    c.inject(io);
    SettingManager settings(SettingsPath(), &io);
    // One call is enough: the repeat happens inside Load and does not wait for a later frame.
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 7);
    // The failed try leaves a trace even though the load succeeds, so a failing disk can be
    // noticed.
    ASSERT_EQ(m_Log.Count(LogLevel::Warning), 1u);
    const std::string& warning = m_Log.Lines().back().message;
    EXPECT_EQ(warning.rfind("Reading settings from '" + SettingsPath() + "' failed (", 0), 0u) << warning;
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json"}));
  }
}

TEST_F(SettingLoad, AFileThatCannotBeMovedAsideIsReportedAsAnError) {
  WriteFile(SettingsPath(), "oops");
  FaultyFileIo io;
  // Only renaming fails. Reading still works, so the file is truly found corrupt before the move
  // is tried.
  io.Fail(FaultyFileIo::Op::Rename, EACCES);
  SettingManager settings(SettingsPath(), &io);
  EXPECT_FALSE(settings.Load());
  ASSERT_EQ(m_Log.Count(LogLevel::Error), 1u);
  const std::string& error = m_Log.Lines().back().message;
  EXPECT_EQ(error.rfind("Settings file '" + SettingsPath() + "' is corrupt (parse error", 0), 0u) << error;
  EXPECT_TRUE(m_Log.ContainsText(") and could not be moved to '" + SettingsPath() +
                                 ".corrupt-1' (Permission denied); the settings start from defaults."))
      << error;
  // The store starts from defaults whether or not the move worked.
  EXPECT_EQ(settings.Count(), 0u);
}

TEST_F(SettingLoad, EntriesOutOfRangeAreSkippedAndTheRestIsKept) {
  // The limits are those of the stored types: 3000000000 is above the int maximum of 2147483647,
  // and 1e300 fits a double but not a float, which ends near 3.4e38.
  WriteFile(SettingsPath(),
            R"({"Setting.PlayerLevel": 12, "Null": null, "List": [1], "Table": {"a": 1},
                "TooBig": 3000000000, "TooSmall": -3000000000, "Far": 1e300, "": 1,
                "Setting.MusicVolume": 0.25, "Setting.Language": "Korean", "Setting.SoundMuted": true})");
  SettingManager settings(SettingsPath());
  EXPECT_TRUE(settings.Load()) << "the file itself is sound";
  EXPECT_EQ(settings.GetAllSettingNames(),
            (std::vector<std::string>{"Setting.Language", "Setting.MusicVolume", "Setting.PlayerLevel",
                                      "Setting.SoundMuted"}));
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 12);
  // The exact comparison holds because 0.25 is a power of two and has no rounding error as a
  // float.
  EXPECT_EQ(settings.GetFloat("Setting.MusicVolume", 1.0f), 0.25f);
  EXPECT_EQ(settings.GetString("Setting.Language"), "Korean");
  EXPECT_TRUE(settings.GetBool("Setting.SoundMuted"));
  // The middle of the message is shared by the checks below; it begins with the quote that closes
  // the key's name.
  const std::string in = "' in '" + SettingsPath() + "' is ignored: ";
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Setting 'TooBig" + in + "the integer is out of range."));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Setting 'TooSmall" + in + "the integer is out of range."));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Setting 'Far" + in + "the real number is out of range."));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Setting '" + in + "the key is empty."));
  EXPECT_EQ(m_Log.Count(LogLevel::Warning), 4u) << "null, lists and tables are kept as they are, unread";
  EXPECT_TRUE(std::filesystem::exists(SettingsPath())) << "nothing is moved aside";
}

// The load accepts 3.0 as a real number. The mismatch appears only when GetInt asks for an
// integer, which then warns and returns the default instead of converting.
TEST_F(SettingLoad, AWholeNumberWrittenAsARealIsNotAnInteger) {
  WriteFile(SettingsPath(), R"({"Setting.PlayerLevel": 3.0})");
  SettingManager settings(SettingsPath());
  ASSERT_TRUE(settings.Load());
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 1);
  EXPECT_TRUE(m_Log.Contains(
      LogLevel::Warning,
      "Setting 'Setting.PlayerLevel' holds a real number, not an integer; the default is used."));
}

TEST_F(SettingLoad, ATemporaryFileLeftByAKilledSaveIsRemoved) {
  WriteFile(SettingsPath(), R"({"Setting.PlayerLevel": 5})");
  // Ours, under the name of a process long gone, and the single name older versions used.
  WriteFile(AtomicFile::TempPrefix(SettingsPath()) + "4321-7", R"({"Setting.Pla)");
  WriteFile(SettingsPath() + ".tmp", R"({"Setting.Pla)");
  // This name has the same ending but belongs to another file, so the cleanup must match the full
  // prefix with the settings file's name and not just ".tmp-".
  WriteFile(PathOf("other.json.tmp-4321-7"), "not ours");
  SettingManager settings(SettingsPath());
  ASSERT_TRUE(settings.Load());
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 5);
  EXPECT_EQ(Entries(), (std::set<std::string>{"other.json.tmp-4321-7", "settings.json"}));
}

struct PathCase {
  const char* name;
  // A null pointer here or in home stands for a variable that is not set.
  const char* xdg;
  const char* home;
  const char* expected;
};

class DefaultSettingPath : public ::testing::TestWithParam<PathCase> {};

// Both values are passed as arguments, so these cases do not depend on the environment of the
// machine.
TEST_P(DefaultSettingPath, FollowsTheUsersConfigurationFolder) {
  EXPECT_EQ(SettingManager::DefaultFilePath(GetParam().xdg, GetParam().home), GetParam().expected);
}

// XDG_CONFIG_HOME goes before HOME, and a trailing slash makes no difference: /cfg and /cfg/ give
// the same path. A relative value such as cfg counts as not set, since it would change with the
// working directory, and the path then comes from HOME plus .config.
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultSettingPath,
    ::testing::Values(PathCase{"Xdg", "/cfg", "/home/u", "/cfg/zavrin/settings.json"},
                      PathCase{"XdgWithSlash", "/cfg/", "/home/u", "/cfg/zavrin/settings.json"},
                      PathCase{"NoXdg", nullptr, "/home/u", "/home/u/.config/zavrin/settings.json"},
                      PathCase{"EmptyXdg", "", "/home/u", "/home/u/.config/zavrin/settings.json"},
                      PathCase{"RelativeXdgIsInvalid", "cfg", "/home/u",
                               "/home/u/.config/zavrin/settings.json"},
                      PathCase{"Neither", nullptr, nullptr, ""},
                      PathCase{"RelativeHome", nullptr, "home", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_Name(name) {
    // The old value is copied before the variable changes, because the pointer from getenv may no
    // longer be valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) m_Old = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again; setting it to an empty text would not
    // restore the same state.
    if (m_Old) {
      ::setenv(m_Name, m_Old->c_str(), 1);
    } else {
      ::unsetenv(m_Name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* m_Name;
  std::optional<std::string> m_Old;
};

TEST(DefaultSettingPath, ReadsTheEnvironment) {
  {
    // Both variables are set, so this block shows that the first one wins. Its end restores them
    // before the second part sets its own values.
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
    ScopedEnv home("HOME", "/tmp/home");
    EXPECT_EQ(SettingManager::DefaultFilePath(), "/tmp/xdg/zavrin/settings.json");
  }
  // Unsetting the variable explicitly keeps a value from the user's own session from deciding the
  // result, so the path must come from HOME.
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", "/tmp/home");
  EXPECT_EQ(SettingManager::DefaultFilePath(), "/tmp/home/.config/zavrin/settings.json");
}

}  // namespace
}  // namespace Framework
