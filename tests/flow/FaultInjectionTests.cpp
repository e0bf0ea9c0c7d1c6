// The shipped game started with one file call failing at a time: every call an asset read makes
// on the way to the menu in turn (an I/O error, a read cut short), and every settings save in
// turn (disk full, an I/O error, a short write). Each time nothing crashes, the failure is a
// log line naming the file, the game goes on or stays where the data it lacks keeps it, and
// the settings file on disk is always one whole save that keeps the player's progress.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "flow/GameFlow.h"
#include "framework/io/AtomicFile.h"
#include "framework/io/FaultyFileIo.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Entity/FastFoodItem_InScene.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerData.h"
#include "game/Setup/GameSetup.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin {
namespace {

using Framework::FaultyFileIo;
using Framework::LogLevel;
using Op = FaultyFileIo::Op;

// FaultyFileIo that also knows which file each call was about, and can cut one read short:
// that read reports the end of the file although bytes are left.
class TracingFileIo : public FaultyFileIo {
 public:
  struct Call {
    Op op;
    std::string path;
    bool gotBytes = false;  // a read that returned data
  };
  const std::vector<Call>& Calls() const { return m_Calls; }
  int ReadCount() const { return m_Reads; }
  /// The n-th read from now (1: the next) ends the file early; `cutPath` tells which file
  /// lost bytes by it (empty when that read was at the end anyway).
  void CutNthRead(int n) { m_CutAt = m_Reads + n; }
  const std::string& CutPath() const { return m_CutPath; }

  int Open(const std::string& path, OpenMode mode, int& fd) override {
    m_Calls.push_back({Op::Open, path, false});
    const int error = FaultyFileIo::Open(path, mode, fd);
    if (error == 0) m_Paths[fd] = path;
    return error;
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& bytesRead) override {
    m_Calls.push_back({Op::Read, m_Paths[fd], false});
    if (++m_Reads == m_CutAt) {
      std::size_t total = 0;
      if (PosixFileIo::Size(fd, total) == 0 && ::lseek(fd, 0, SEEK_CUR) < static_cast<off_t>(total))
        m_CutPath = m_Paths[fd];
      bytesRead = 0;
      return 0;
    }
    const int error = FaultyFileIo::Read(fd, buffer, size, bytesRead);
    m_Calls.back().gotBytes = error == 0 && bytesRead > 0;
    return error;
  }
  int Size(int fd, std::size_t& size) override {
    m_Calls.push_back({Op::Size, m_Paths[fd], false});
    return FaultyFileIo::Size(fd, size);
  }
  int Close(int fd) override {
    m_Calls.push_back({Op::Close, m_Paths[fd], false});
    m_Paths.erase(fd);
    return FaultyFileIo::Close(fd);
  }

 private:
  std::vector<Call> m_Calls;
  std::map<int, std::string> m_Paths;
  int m_Reads = 0;
  int m_CutAt = -1;
  std::string m_CutPath;
};

// What the player had before this start: a level and a wife that must never be lost.
constexpr const char* SavedProgress = "{\n  \"Setting.PlayerLevel\": 7,\n  \"Setting.WifeCount\": 1\n}\n";

// The shipped game launched as the program launches it, assets read through `assets` (nullptr:
// the real calls) and settings (a file with SavedProgress) saved through `settings` (nullptr:
// real calls that do not wait for the device to flush).
class FaultedStart {
 public:
  FaultedStart(Framework::FileIo* assets, Framework::FileIo* settings) {
    m_SettingsIo.SkipDeviceSyncs();
    if (settings == nullptr) settings = &m_SettingsIo;
    m_Folder.Write("settings.json", SavedProgress);
    Testing::GameTestHost::Options options;
    options.settingsFile = SettingsFile();
    options.buildEntry = false;
    m_Game = std::make_unique<Testing::GameTestHost>(options);
    Host().Localization().SetSystemLanguage(Framework::Language::English);
    Host().Resource().SetFileIo(assets);
    Host().Setting().SetFileIo(settings);
    m_Entry = GameSetup::Launch(Host(), &m_LaunchError);
  }

  Framework::FrameworkHost& Host() { return m_Game->Host(); }
  bool Launched() const { return m_Entry != nullptr; }
  const std::string& LaunchError() const { return m_LaunchError; }
  std::string SettingsFile() const { return (m_Folder / "settings.json").string(); }
  const Testing::ScratchFolder& Folder() const { return m_Folder; }

  std::string Procedure() {
    Framework::ProcedureBase* current = Host().Procedure().CurrentProcedure();
    if (current == nullptr) return {};
    const std::string name = current->Name();
    return name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
  }
  bool MenuIsOpen() {
    for (Framework::UIForm* form : Host().UI().GetAllLoadedUIForms())
      if (form->GetLogicTypeName() == "MenuForm") return true;
    return false;
  }
  /// Steps until the menu is open, at most `frames` frames; whether it opened.
  bool StepToMenu(int frames = 240) {
    for (int i = 0; i < frames && Launched(); ++i) {
      if (MenuIsOpen()) return true;
      m_Game->Step();
    }
    return Launched() && MenuIsOpen();
  }
  /// Shuts the game down as the program does at its end (the last save).
  void Stop() { m_Game.reset(); }

 private:
  Testing::ScratchFolder m_Folder{"zavrin-faults"};
  FaultyFileIo m_SettingsIo;
  std::unique_ptr<Testing::GameTestHost> m_Game;
  Engine::Object* m_Entry = nullptr;
  std::string m_LaunchError;
};

// The warning or error lines that name `path`.
std::vector<std::string> LinesNaming(const Framework::TestLogSink& log, const std::string& path) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.level >= LogLevel::Warning && line.message.find(path) != std::string::npos)
      lines.push_back(line.message);
  return lines;
}

const char* OpName(Op op) {
  switch (op) {
    case Op::Open: return "open";
    case Op::Read: return "read";
    case Op::Size: return "size";
    case Op::Close: return "close";
    default: return "other";
  }
}

// Every warning and error, for a failure message.
std::string Problems(const Framework::TestLogSink& log) {
  std::string text;
  for (const auto& line : log.Lines())
    if (line.level >= LogLevel::Warning) text += "\n  " + line.message;
  return text.empty() ? " none" : text;
}

bool Under(const std::string& path, const char* folder) { return path.find(folder) != std::string::npos; }

// Where a start whose read of `path` failed must end up: the tables and the configuration keep
// the game in the preload, the menu scene in the scene change, the built-in build information
// and dictionary only cost their contents; anything else is checked for the report alone.
void ExpectOutcome(FaultedStart& start, const std::string& path, bool reachedMenu) {
  if (Under(path, "/GameMain/DataTables/") || Under(path, "/GameMain/Configs/DefaultConfig")) {
    EXPECT_FALSE(reachedMenu);
    EXPECT_EQ(start.Procedure(), "ProcedurePreload");
  } else if (Under(path, "/GameMain/Scenes/Menu.scene")) {
    EXPECT_FALSE(reachedMenu);
    EXPECT_EQ(start.Procedure(), "ProcedureChangeScene");
  } else if (Under(path, "/GameMain/Configs/BuildInfo") || Under(path, "/DefaultDictionary")) {
    EXPECT_TRUE(reachedMenu);
  }
}

// Whatever happened to the assets, the settings file holds the player's progress.
void ExpectProgressKept(FaultedStart& start) {
  start.Stop();
  Framework::SettingManager reloaded((start.Folder().Path() / "settings.json").string());
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("Setting.PlayerLevel"), 7);
  EXPECT_EQ(reloaded.GetInt("Setting.WifeCount"), 1);
}

// The asset calls of a clean start, up to the open menu.
std::vector<TracingFileIo::Call> CleanStartCalls() {
  TracingFileIo io;
  FaultedStart start(&io, nullptr);
  EXPECT_TRUE(start.StepToMenu());
  return io.Calls();
}

// A start whose read of `path` failed with `reason`: a launch that could not build its entry
// says why, any other start logs a warning or an error naming the file and the reason, and
// ends where the file's kind decides.
void ExpectHandled(FaultedStart& start, const Framework::TestLogSink& log, const std::string& path,
                   const char* reason, bool reachedMenu) {
  if (!start.Launched()) {
    EXPECT_NE(start.LaunchError().find(reason), std::string::npos) << start.LaunchError();
    EXPECT_NE(start.LaunchError().find("GameEntry.template"), std::string::npos) << start.LaunchError();
    return;
  }
  const std::vector<std::string> lines = LinesNaming(log, path);
  ASSERT_FALSE(lines.empty()) << "no warning or error names the file; logged:" << Problems(log);
  EXPECT_NE(lines.front().find(reason), std::string::npos) << lines.front();
  ExpectOutcome(start, path, reachedMenu);
}

TEST(FaultInjection, AssetCallsOfAStartFailingInTurnAreReportedAndHandled) {
  const std::vector<TracingFileIo::Call> calls = CleanStartCalls();
  ASSERT_GT(calls.size(), 20u) << "the start reads its assets through the file calls";
  // Every read of every file; the open, size and close of every fourth file (they fail alike
  // whatever the file, and a start is a tenth of a second under the sanitizers).
  std::map<std::string, int> fileIndex;
  for (std::size_t k = 1; k <= calls.size(); ++k) {
    const TracingFileIo::Call& call = calls[k - 1];
    const int file = fileIndex.emplace(call.path, static_cast<int>(fileIndex.size())).first->second;
    if (call.op != Op::Read && file % 4 != 0) continue;
    SCOPED_TRACE("call " + std::to_string(k) + " of " + std::to_string(calls.size()) + " (" +
                 OpName(call.op) + ") on '" + call.path + "'");
    Framework::TestLogSink log;
    TracingFileIo io;
    io.FailNthCall(static_cast<int>(k), EIO);
    FaultedStart start(&io, nullptr);
    const bool reachedMenu = start.StepToMenu();
    if (call.op == Op::Close) {
      // The whole file was read; a failing close of a file opened for reading loses nothing.
      EXPECT_TRUE(reachedMenu);
      EXPECT_TRUE(LinesNaming(log, call.path).empty()) << Problems(log);
    } else {
      ExpectHandled(start, log, call.path, "Input/output error", reachedMenu);
    }
    ExpectProgressKept(start);
  }
}

TEST(FaultInjection, AssetReadsOfAStartCutShortInTurnAreReportedAndHandled) {
  const std::vector<TracingFileIo::Call> calls = CleanStartCalls();
  int read = 0;
  int cut = 0;
  for (const TracingFileIo::Call& call : calls) {
    if (call.op != Op::Read) continue;
    ++read;
    if (!call.gotBytes) continue;  // the read that finds the end: nothing to cut
    SCOPED_TRACE("read " + std::to_string(read) + " on '" + call.path + "'");
    Framework::TestLogSink log;
    TracingFileIo io;
    io.CutNthRead(read);
    FaultedStart start(&io, nullptr);
    const bool reachedMenu = start.StepToMenu();
    ASSERT_EQ(io.CutPath(), call.path) << "the start reads in the same order each time";
    ++cut;
    ExpectHandled(start, log, call.path, "short read", reachedMenu);
    ExpectProgressKept(start);
  }
  EXPECT_GT(cut, 10);
}

// One kind of failure for the save numbered `save` (1: the first save of the run).
struct SaveFault {
  const char* name;
  std::function<void(FaultyFileIo&, int save)> inject;
  const char* reason;  // in the error line
};

TEST(FaultInjection, EachSettingsSaveOfAStartFailingInTurnKeepsTheLastGoodFile) {
  // Every save is one write of the whole file and one rename, so the n-th write is the n-th save.
  const SaveFault faults[] = {
      {"disk full", [](FaultyFileIo& io, int save) { io.FailNth(Op::Write, save, ENOSPC); },
       "No space left on device"},
      {"I/O error", [](FaultyFileIo& io, int save) { io.FailNth(Op::Write, save, EIO); },
       "Input/output error"},
      {"short write, then disk full",
       [](FaultyFileIo& io, int save) {
         io.ShortenNthWrite(save, 10);
         io.FailNth(Op::Write, save + 1, ENOSPC);
       },
       "No space left on device"},
      {"no progress", [](FaultyFileIo& io, int save) { io.ShortenNthWrite(save, 0); }, "short write"},
      {"sync fails", [](FaultyFileIo& io, int save) { io.FailNth(Op::Sync, 2 * save - 1, EIO); },
       "Input/output error"},
      {"rename fails", [](FaultyFileIo& io, int save) { io.FailNth(Op::Rename, save, EIO); },
       "Input/output error"},
  };
  int saves = 0;
  {
    FaultyFileIo io;
    io.SkipDeviceSyncs();
    FaultedStart start(nullptr, &io);
    ASSERT_TRUE(start.StepToMenu());
    saves = io.Calls(Op::Rename);
  }
  ASSERT_GT(saves, 1) << "the start saves the sound settings and the language";
  for (const SaveFault& fault : faults) {
    for (int save = 1; save <= saves; ++save) {
      SCOPED_TRACE(std::string(fault.name) + " on save " + std::to_string(save) + " of " +
                   std::to_string(saves));
      Framework::TestLogSink log;
      FaultyFileIo io;
      io.SkipDeviceSyncs();
      fault.inject(io, save);
      FaultedStart start(nullptr, &io);
      const std::string file = start.SettingsFile();
      EXPECT_TRUE(start.StepToMenu()) << "a save that fails does not stop the game";
      std::vector<std::string> lines = LinesNaming(log, file);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front().rfind("Saving settings to '" + file + "' failed: ", 0), 0u) << lines.front();
      EXPECT_NE(lines.front().find(fault.reason), std::string::npos) << lines.front();

      // On disk meanwhile: one whole save, never a part of one, and the progress in it.
      Framework::SettingManager onDisk(file);
      ASSERT_TRUE(onDisk.Load());
      EXPECT_EQ(onDisk.GetInt("Setting.PlayerLevel"), 7);
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        EXPECT_FALSE(Framework::AtomicFile::IsTempName(file, entry.path().filename().string()))
            << entry.path();

      // What the failed save held is written by a later one, at the latest when the game ends.
      const std::string final = start.Host().Setting().ToText();
      start.Stop();
      EXPECT_EQ(start.Folder().Read("settings.json"), final);
    }
  }
}

// What the player does to the settings is on disk when the frame it happened in is over, so a
// kill right after a level-up, a mute or a guide switched off loses none of them.
TEST(SaveAndContinue, NothingTheGameChangesIsLeftUnsavedAtTheEndOfAFrame) {
  Testing::ScratchFolder folder("zavrin-progress");
  Testing::GameFlow::Options options;
  options.settingsFile = (folder / "settings.json").string();
  Testing::GameFlow game(options);
  int unsavedFrames = 0;
  // Steps until `done`, checking at the end of every frame that nothing waits to be saved.
  const auto stepUntil = [&](const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      game.Step();
      unsavedFrames += GameEntry::Setting().IsDirty();
    }
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return game.Form("MenuForm") != nullptr; }));
  ASSERT_TRUE(game.Call("MenuForm", "OnMusicBtnClick"));
  ASSERT_TRUE(game.Call("MenuForm", "OnStartGameBtnClick"));
  ASSERT_TRUE(stepUntil([&] { return game.Form("LevelForm") != nullptr; }));
  ASSERT_TRUE(game.Call("LevelForm", "OnEnterBtnClick"));
  ASSERT_TRUE(stepUntil(
      [&] { return game.Form("GameForm") != nullptr && game.World().FindComponent<Player>() != nullptr; }));
  stepUntil([] { return false; }, 90);
  ASSERT_TRUE(game.Call("GameForm", "OnToggleValueChange"));
  ASSERT_TRUE(game.Call("GameForm", "OnNewGuideCloseBtnClick"));  // the game goes on once it is closed

  Player* player = game.World().FindComponent<Player>();
  const auto& data = player->GetPlayerData();
  data->SetExp(data->MaxExp() - 1);
  std::vector<FastFoodItem_InScene*> foods = game.World().FindComponents<FastFoodItem_InScene>();
  ASSERT_FALSE(foods.empty());
  player->GetObject().GetTransform().SetPosition(foods.front()->GetObject().GetTransform().GetPosition());
  ASSERT_TRUE(stepUntil([&] { return data->Level() == 2; }, 6 * 60));
  EXPECT_EQ(unsavedFrames, 0);

  // The file as a start after a kill now would read it.
  Framework::SettingManager onDisk(options.settingsFile);
  ASSERT_TRUE(onDisk.Load());
  EXPECT_EQ(onDisk.GetInt("Setting.PlayerLevel"), 2);
  EXPECT_EQ(onDisk.GetInt("Setting.PlayerExp", -1), data->Exp());
  EXPECT_EQ(onDisk.GetInt("Setting.MaxWifeCount", -1), GameEntry::Setting().GetInt("Setting.MaxWifeCount"));
  EXPECT_TRUE(onDisk.GetBool("Setting.MusicMuted"));
  EXPECT_EQ(onDisk.GetBool("Setting.IsShowGuide"), GameEntry::Setting().GetBool("Setting.IsShowGuide"));
  EXPECT_TRUE(onDisk.HasSetting("Setting.IsShowGuide"));
  EXPECT_EQ(onDisk.ToText(), GameEntry::Setting().ToText());
}

}  // namespace
}  // namespace Zavrin
