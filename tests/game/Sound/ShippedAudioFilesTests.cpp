// Every music, world-sound and UI-sound row the game ships must have its file in the asset
// folder, in each form the game may ask for (a world sound is played from its Ogg file or from
// its wave file depending on the caller), so no play request ends in a missing-asset error.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/resource/ScratchAssets.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRMusic.h"
#include "game/DataTable/DRSound.h"
#include "game/DataTable/DRUISound.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

using TableOutcomes = Framework::Testing::LoadOutcomeRecorder<Framework::LoadDataTableSuccessEventArgs,
                                                              Framework::LoadDataTableFailureEventArgs>;

const std::filesystem::path SourceRoot = ZAVRIN_SOURCE_DIR;

// How big a generated file may reasonably be: a short sound, or a minute-long music loop at the
// modest bit rate the browser build's download can afford.
constexpr std::uintmax_t ClipBytes = 200u * 1024u;
constexpr std::uintmax_t MusicBytes = 512u * 1024u;

// A file a row names, and no bigger than its kind should be.
void ExpectClip(const std::string& relativePath, int rowId, std::uintmax_t maxBytes) {
  const std::filesystem::path file = SourceRoot / relativePath;
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "row " << rowId << ": " << relativePath;
  const auto size = std::filesystem::file_size(file);
  EXPECT_GT(size, 64u) << relativePath << " is too small to hold any sound";
  EXPECT_LT(size, maxBytes) << relativePath << " is larger than a generated file of its kind should be";
}

template <class Row>
void ExpectEveryRow(std::string_view table, std::uintmax_t maxBytes,
                    std::initializer_list<std::function<std::string(std::string_view)>> forms) {
  const auto* rows = GameEntry::DataTable().GetDataTable<Row>();
  ASSERT_NE(rows, nullptr) << table;
  ASSERT_FALSE(rows->GetAllDataRows().empty()) << table;
  for (const Row& row : rows->GetAllDataRows()) {
    for (const auto& form : forms) ExpectClip(form(row.AssetName()), row.Id(), maxBytes);
  }
}

TEST(ShippedAudioFiles, EveryMusicSoundAndUISoundRowHasItsFile) {
  Testing::GameTestHost game;
  TableOutcomes outcomes(GameEntry::Event());
  for (std::string_view name : {"Music", "Sound", "UISound"})
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), name, &game);
  for (int frame = 0; frame < 60 && outcomes.outcomes.size() < 3; ++frame) game.Step();
  ASSERT_EQ(outcomes.outcomes.size(), 3u);
  for (const auto& outcome : outcomes.outcomes) EXPECT_TRUE(outcome.ok) << outcome.assetName;

  ExpectEveryRow<DRMusic>("Music", MusicBytes, {&AssetUtility::GetMusicAsset});
  ExpectEveryRow<DRSound>("Sound", ClipBytes,
                          {&AssetUtility::GetSoundAssetMp3, &AssetUtility::GetSoundAsset});
  ExpectEveryRow<DRUISound>("UISound", ClipBytes, {&AssetUtility::GetUISoundAsset});
}

}  // namespace
}  // namespace Zavrin
