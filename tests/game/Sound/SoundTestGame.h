#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/FrameworkHost.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/sound/NullAudioBackend.h"
#include "framework/sound/SoundManager.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRMusic.h"
#include "game/DataTable/DRSound.h"
#include "game/DataTable/DRUISound.h"
#include "game/Sound/SoundExtension.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Testing {

/// A game over a scratch asset root holding a few small clip files, with two-row sound tables
/// made in memory and settings in a scratch file, so tests can see what reached the audio
/// backend and what was saved.
///
///   Music   1 MenuBgm, 2 MainBgm
///   Sound   2 Blow (priority 30, no loop, volume 0.8, spatial 1), 5 Skill (40, loop, 0.5, 0.25)
///   UISound 1 Click (priority 10, volume 0.7)
class SoundTestGame {
 public:
  static constexpr std::string_view MusicTable = "#\tId\t\tAssetName\n\t1\t\tMenuBgm\n\t2\t\tMainBgm\n";
  static constexpr std::string_view SoundTable =
      "#\tId\t\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\n"
      "\t2\t\tBlow\t30\tFalse\t0.8\t1\t50\n"
      "\t5\t\tSkill\t40\tTrue\t0.5\t0.25\t20\n";
  static constexpr std::string_view UISoundTable =
      "#\tId\t\tAssetName\tPriority\tVolume\n\t1\t\tClick\t10\t0.7\n";

  SoundTestGame() {
    for (const char* clip :
         {"GameMain/Music/MenuBgm.mp3", "GameMain/Music/MainBgm.mp3", "GameMain/Sounds/Blow.wav",
          "GameMain/Sounds/Blow.ogg", "GameMain/Sounds/Skill.wav", "GameMain/Sounds/Skill.ogg",
          "GameMain/UI/UISounds/Click.ogg"}) {
      m_Assets.Write(clip, "not really audio");
    }
    GameTestHost::Options options;
    options.assetRoot = m_Assets.Path();
    options.settingsFile = (m_Assets / "settings.json").string();
    m_Game = std::make_unique<GameTestHost>(options);
    auto& tables = Zavrin::GameEntry::DataTable();
    EXPECT_NE(tables.CreateDataTable<Zavrin::DRMusic>("", MusicTable), nullptr);
    EXPECT_NE(tables.CreateDataTable<Zavrin::DRSound>("", SoundTable), nullptr);
    EXPECT_NE(tables.CreateDataTable<Zavrin::DRUISound>("", UISoundTable), nullptr);
    // The serial id of the music lives for the whole run; a previous test's game left its own.
    Zavrin::SoundExtension::StopMusic(Sound());
  }

  GameTestHost& Game() { return *m_Game; }
  Framework::SoundManager& Sound() { return Zavrin::GameEntry::Sound(); }
  Framework::NullAudioBackend& Audio() { return *m_Game->Host().NullAudio(); }
  const ScratchFolder& Assets() const { return m_Assets; }
  /// Frames of 1/10 s: clips load in the frame after the request and start in it.
  void Step(int frames = 1) { m_Game->Step(frames, 0.1f); }
  /// The agent playing the serial id (nullptr when none), after letting it start.
  Framework::SoundAgent* Started(const std::optional<int>& serialId) {
    if (!serialId) return nullptr;
    Step(2);
    return Sound().GetPlayingSound(*serialId);
  }

 private:
  ScratchFolder m_Assets{"zavrin-sound"};
  std::unique_ptr<GameTestHost> m_Game;
};

}  // namespace Testing
