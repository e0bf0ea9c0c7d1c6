/*
 * Checks the normal life of a SettingManager: typed values written, saved, loaded and read back,
 * and the rules for reads and writes that do not fit. Tests on SettingFile work with a real file
 * and usually load it through a second manager, so that they see the disk and not the first one's
 * memory. The other tests pass an empty path, which gives a store without a file, and collect log
 * lines in a local TestLogSink. Much of it turns on the dirty flag: a change sets it, a successful
 * save or a load clears it, and SaveCount tells how often a file was really written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "framework/base/ModuleRegistry.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/setting/SettingTestFolder.h"

namespace Framework {
namespace {

using SettingFile = SettingTestFolder;

// Covers the ends of the ranges and the values that are easily lost: zero, false and the empty
// text. Each is read back with a default that differs from it, such as Zero with 1 and Off with
// true, so a key lost on the way makes the test fail.
TEST_F(SettingFile, EveryTypeSurvivesASaveAndALoad) {
  const int intMin = std::numeric_limits<int>::min();
  const int intMax = std::numeric_limits<int>::max();
  {
    // The first manager is gone before the second one loads, so the values can come from nowhere
    // but the file.
    SettingManager settings(SettingsPath());
    settings.SetInt("Setting.PlayerLevel", 42);
    settings.SetInt("Min", intMin);
    settings.SetInt("Max", intMax);
    settings.SetInt("Zero", 0);
    settings.SetBool("Setting.MusicMuted", true);
    settings.SetBool("Off", false);
    settings.SetFloat("Setting.MusicVolume", 0.3f);
    // A float read also accepts an integer, so the check on this key below would pass even if the
    // file held 1. The next test pins the written form 1.0.
    settings.SetFloat("Whole", 1.0f);
    settings.SetFloat("Tiny", -2.5e-7f);
    settings.SetFloat("Huge", std::numeric_limits<float>::max());
    settings.SetString("Setting.Language", "ChineseSimplified");
    // Quotes, line breaks, tabs and backslashes must be escaped in JSON; written raw they would
    // break the file.
    settings.SetString("Quoted", "say \"hi\"\n\ttab \\ slash");
    settings.SetString("Chinese", "恭喜您可以娶老啦~");
    settings.SetString("Empty", "");
    ASSERT_TRUE(settings.Save());
  }
  SettingManager loaded(SettingsPath());
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.Count(), 14u);
  // Loaded values count as saved. Otherwise each start would write the file again without a
  // change.
  EXPECT_FALSE(loaded.IsDirty());
  EXPECT_EQ(loaded.GetInt("Setting.PlayerLevel", 1), 42);
  EXPECT_EQ(loaded.GetInt("Min", 1), intMin);
  EXPECT_EQ(loaded.GetInt("Max", 1), intMax);
  EXPECT_EQ(loaded.GetInt("Zero", 1), 0);
  EXPECT_TRUE(loaded.GetBool("Setting.MusicMuted", false));
  EXPECT_FALSE(loaded.GetBool("Off", true));
  // Exact equality: the file must give back the very same float, not a near one.
  EXPECT_EQ(loaded.GetFloat("Setting.MusicVolume", 9.0f), 0.3f);
  EXPECT_EQ(loaded.GetFloat("Whole", 9.0f), 1.0f);
  EXPECT_EQ(loaded.GetFloat("Tiny", 9.0f), -2.5e-7f);
  EXPECT_EQ(loaded.GetFloat("Huge", 9.0f), std::numeric_limits<float>::max());
  EXPECT_EQ(loaded.GetString("Setting.Language", "x"), "ChineseSimplified");
  EXPECT_EQ(loaded.GetString("Quoted", "x"), "say \"hi\"\n\ttab \\ slash");
  EXPECT_EQ(loaded.GetString("Chinese", "x"), "恭喜您可以娶老啦~");
  EXPECT_EQ(loaded.GetString("Empty", "x"), "");
  // The extremes must also load quietly: a range check that is off by one would warn about Min or
  // Max.
  EXPECT_EQ(m_Log.Count(LogLevel::Warning) + m_Log.Count(LogLevel::Error), 0u);
}

// The keys are set in the order b, a, c, d and come out sorted, with two spaces of indent and a
// line break at the end. A fixed order makes equal settings give equal files.
TEST_F(SettingFile, TheFileIsPlainSortedJson) {
  SettingManager settings(SettingsPath());
  settings.SetString("b", "x");
  settings.SetFloat("a", 0.3f);
  settings.SetFloat("c", 1.0f);
  settings.SetInt("d", 2);
  ASSERT_TRUE(settings.Save());
  // 0.3 and not 0.30000001192...: the file stays readable by hand; 1.0 keeps its point so it
  // stays a real number.
  EXPECT_EQ(ReadFile(SettingsPath()), "{\n  \"a\": 0.3,\n  \"b\": \"x\",\n  \"c\": 1.0,\n  \"d\": 2\n}\n");
  // ToText is the same text that Save writes, which other tests use to predict the content of the
  // file.
  EXPECT_EQ(settings.ToText(), ReadFile(SettingsPath()));
}

TEST_F(SettingFile, MissingFoldersAreCreated) {
  const std::string path = PathOf("a/b/c/settings.json");
  SettingManager settings(path);
  // Neither the file nor its folders exist here. That is no error, and the folders are made by the
  // save further down.
  EXPECT_TRUE(settings.Load()) << "no file yet is a first start";
  settings.SetInt("Setting.GameCount", 3);
  ASSERT_TRUE(settings.Save());
  SettingManager loaded(path);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetInt("Setting.GameCount", 0), 3);
}

TEST_F(SettingFile, AFirstStartReadsDefaultsAndWritesNothing) {
  SettingManager settings(SettingsPath());
  EXPECT_TRUE(settings.Load());
  EXPECT_EQ(settings.Count(), 0u);
  // A save with nothing to write counts as a success and creates no file, not even an empty
  // object.
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(settings.SaveCount(), 0u);
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(m_Log.Lines().empty());
}

// Three saves reach the disk: the first value, the value with another type, and the removal. The
// calls in between leave the store clean, so Save returns true without writing.
TEST_F(SettingFile, SavesOnlyWhenSomethingChanged) {
  SettingManager settings(SettingsPath());
  settings.SetFloat("Setting.MusicVolume", 0.6f);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(settings.SaveCount(), 1u);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(settings.SaveCount(), 1u) << "nothing changed since";

  settings.SetFloat("Setting.MusicVolume", 0.6f);
  EXPECT_FALSE(settings.IsDirty()) << "writing the value already stored changes nothing";
  settings.SetInt("Setting.MusicVolume", 1);
  EXPECT_TRUE(settings.IsDirty()) << "same number, other type";
  ASSERT_TRUE(settings.Save());
  // The return value tells whether the key was there. Removing an unknown key must not mark the
  // store as changed.
  EXPECT_FALSE(settings.RemoveSetting("Nope"));
  EXPECT_FALSE(settings.IsDirty());
  EXPECT_TRUE(settings.RemoveSetting("Setting.MusicVolume"));
  EXPECT_TRUE(settings.IsDirty());
  ASSERT_TRUE(settings.Save());
  settings.RemoveAllSettings();
  EXPECT_FALSE(settings.IsDirty()) << "clearing an empty store";
  EXPECT_EQ(settings.SaveCount(), 3u);
  // A store that became empty is still written, as an empty object. Skipping that save would bring
  // the removed key back on the next load.
  EXPECT_EQ(ReadFile(SettingsPath()), "{}\n");
}

TEST_F(SettingFile, UpdateWritesAtMostOnceAFrameAndShutdownSavesTheRest) {
  ModuleRegistry modules;
  // The registry takes ownership and hands back a reference, which is valid as long as the
  // registry keeps the module. It is read again after Shutdown below.
  auto& settings = modules.AddModule(std::make_unique<SettingManager>(SettingsPath()));
  // Together with the level these are 51 writes to the store, and the next Update turns them into
  // one write to the file. The last value of the loop, 49, is the one that must arrive.
  for (int exp = 0; exp < 50; ++exp) settings.SetInt("Setting.PlayerExp", exp);
  settings.SetInt("Setting.PlayerLevel", 2);
  modules.Update(0.016f, 0.016f);
  EXPECT_EQ(settings.SaveCount(), 1u);
  modules.Update(0.016f, 0.016f);
  EXPECT_EQ(settings.SaveCount(), 1u) << "a frame without changes writes nothing";

  // This stops the save in Update and nothing more: Shutdown still writes the change, which takes
  // the count from 1 to 2.
  settings.SetAutoSave(false);
  settings.SetInt("Setting.WifeCount", 1);
  modules.Update(0.016f, 0.016f);
  EXPECT_EQ(settings.SaveCount(), 1u);
  modules.Shutdown();
  EXPECT_EQ(settings.SaveCount(), 2u);

  SettingManager loaded(SettingsPath());
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetInt("Setting.PlayerExp", -1), 49);
  EXPECT_EQ(loaded.GetInt("Setting.WifeCount", -1), 1);
}

TEST_F(SettingFile, AChangeAfterShutdownIsSavedWhenTheManagerGoes) {
  {
    SettingManager settings(SettingsPath());
    // Nothing has changed yet, so this has nothing to save. The change on the next line comes too
    // late for Shutdown and is written by the destructor at the end of the block.
    settings.Shutdown();
    settings.SetBool("Setting.SkinId9002", true);
  }
  SettingManager loaded(SettingsPath());
  ASSERT_TRUE(loaded.Load());
  EXPECT_TRUE(loaded.GetBool("Setting.SkinId9002", false));
}

TEST_F(SettingFile, LoadReplacesUnsavedValues) {
  {
    SettingManager settings(SettingsPath());
    settings.SetInt("Setting.PlayerLevel", 5);
    ASSERT_TRUE(settings.Save());
  }
  SettingManager settings(SettingsPath());
  // Both changes are unsaved when Load runs. Load replaces the whole store and does not merge:
  // level 9 goes back to 5 and Other disappears. The flag must be cleared as well, or the
  // destructor would write the file for no reason.
  settings.SetInt("Setting.PlayerLevel", 9);
  settings.SetInt("Other", 1);
  ASSERT_TRUE(settings.Load());
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 5);
  EXPECT_FALSE(settings.HasSetting("Other"));
  EXPECT_FALSE(settings.IsDirty());
}

TEST(SettingManager, ReadsGiveTheDefaultForKeysNeverWritten) {
  SettingManager settings("");
  // The sink is handed to nobody; it collects log lines simply by existing, so it must be created
  // before the calls that are to be checked.
  TestLogSink log;
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 1), 1);
  // Without a default argument the reads fall back to 0, false or an empty text.
  EXPECT_EQ(settings.GetInt("Setting.WifeCount"), 0);
  EXPECT_TRUE(settings.GetBool("Setting.MusicMuted", true));
  EXPECT_FALSE(settings.GetBool("Setting.IsShowGuide"));
  EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
  EXPECT_EQ(settings.GetString("Setting.Language"), "");
  EXPECT_EQ(settings.GetString("Setting.Language", "English"), "English");
  EXPECT_FALSE(settings.HasSetting("Setting.Language"));
  EXPECT_TRUE(log.Lines().empty()) << "a default is a normal read";
}

TEST(SettingManager, AWriteReplacesValueAndType) {
  SettingManager settings("");
  settings.SetInt("Key", 3);
  // A key has one value of one type. The second write replaces the integer, so the count stays 1
  // and no old integer is left behind the text.
  settings.SetString("Key", "three");
  EXPECT_EQ(settings.GetString("Key"), "three");
  EXPECT_EQ(settings.Count(), 1u);
  settings.SetBool("A", true);
  EXPECT_EQ(settings.GetAllSettingNames(), (std::vector<std::string>{"A", "Key"}));
  settings.RemoveAllSettings();
  EXPECT_EQ(settings.Count(), 0u);
}

// One wrong-typed read. The default must differ from what a silent conversion would give: text "5"
// is read with default 7, and integer 1 is read as a boolean with default false. If a conversion
// crept in, readGivesDefault would return false.
struct MismatchCase {
  const char* name;
  void (*store)(SettingManager&);
  bool (*readGivesDefault)(const SettingManager&);
  const char* warning;
};

class SettingTypeMismatch : public ::testing::TestWithParam<MismatchCase> {};

// The read is done twice and must warn once. The reads are const, so the note that a key was
// already reported has to be changeable from a const method.
TEST_P(SettingTypeMismatch, GivesTheDefaultAndWarnsOnce) {
  SettingManager settings("");
  TestLogSink log;
  GetParam().store(settings);
  EXPECT_TRUE(GetParam().readGivesDefault(settings));
  EXPECT_TRUE(GetParam().readGivesDefault(settings));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning)) << log.Lines().size();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "a value read every frame must not flood the log";
}

INSTANTIATE_TEST_SUITE_P(
    Reads, SettingTypeMismatch,
    ::testing::Values(MismatchCase{"IntFromReal", [](SettingManager& s) { s.SetFloat("K", 2.0f); },
                                   [](const SettingManager& s) { return s.GetInt("K", 7) == 7; },
                                   "Setting 'K' holds a real number, not an integer; the default is used."},
                      MismatchCase{"IntFromText", [](SettingManager& s) { s.SetString("K", "5"); },
                                   [](const SettingManager& s) { return s.GetInt("K", 7) == 7; },
                                   "Setting 'K' holds a text, not an integer; the default is used."},
                      MismatchCase{"BoolFromInt", [](SettingManager& s) { s.SetInt("K", 1); },
                                   [](const SettingManager& s) { return s.GetBool("K", false) == false; },
                                   "Setting 'K' holds an integer, not a boolean; the default is used."},
                      MismatchCase{"FloatFromBool", [](SettingManager& s) { s.SetBool("K", true); },
                                   [](const SettingManager& s) { return s.GetFloat("K", 0.5f) == 0.5f; },
                                   "Setting 'K' holds a boolean, not a real number; the default is used."},
                      MismatchCase{"TextFromInt", [](SettingManager& s) { s.SetInt("K", 1); },
                                   [](const SettingManager& s) { return s.GetString("K", "d") == "d"; },
                                   "Setting 'K' holds an integer, not a text; the default is used."}),
    [](const auto& info) { return std::string(info.param.name); });

// The one conversion that is allowed: integer 1 reads as 1.0f, without a warning. The other
// direction would lose the fraction and is refused, as IntFromReal above shows.
TEST(SettingManager, ARealReadAcceptsAWholeNumber) {
  SettingManager settings("");
  TestLogSink log;
  settings.SetInt("Setting.SoundVolume", 1);
  EXPECT_EQ(settings.GetFloat("Setting.SoundVolume", 0.5f), 1.0f);
  EXPECT_TRUE(log.Lines().empty());
}

// Storing a different value forgets that the key was reported. Read "a", warn; store "b", read,
// warn again: two warnings in all.
TEST(SettingManager, AMismatchIsWarnedAgainAfterTheKeyChanges) {
  SettingManager settings("");
  TestLogSink log;
  settings.SetString("K", "a");
  settings.GetInt("K", 0);
  settings.SetString("K", "b");
  settings.GetInt("K", 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// Refused writes leave the store as it was: the volume stays at 0.5 and the count at 1. JSON has
// no form for NaN or infinity, and Load drops an entry with an empty key, so such values could not
// survive a save and a load.
TEST(SettingManager, RefusesAnEmptyKeyAndNonFiniteReals) {
  SettingManager settings("");
  TestLogSink log;
  settings.SetInt("", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "A setting with an empty key is not stored."));
  settings.SetFloat("Setting.MusicVolume", 0.5f);
  settings.SetFloat("Setting.MusicVolume", std::nanf(""));
  settings.SetFloat("Setting.MusicVolume", std::numeric_limits<float>::infinity());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Setting 'Setting.MusicVolume' is not changed: NaN is not a finite number."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Setting 'Setting.MusicVolume' is not changed: Infinity is not a finite number."));
  EXPECT_EQ(settings.GetFloat("Setting.MusicVolume"), 0.5f);
  EXPECT_EQ(settings.Count(), 1u);
}

// Without a path Save still succeeds and clears the dirty flag, so callers need no special case.
// SaveCount stays at 0 because it counts writes to a file.
TEST(SettingManager, AStoreWithoutAFileKeepsValuesInMemory) {
  SettingManager settings("");
  settings.SetInt("Setting.PlayerLevel", 3);
  EXPECT_TRUE(settings.Save());
  EXPECT_FALSE(settings.IsDirty());
  EXPECT_EQ(settings.SaveCount(), 0u);
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel"), 3);
}

}  // namespace
}  // namespace Framework
