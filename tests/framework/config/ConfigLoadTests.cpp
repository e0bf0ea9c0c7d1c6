/*
 * Loads config files through the resource manager and checks what the caller hears back. The tests
 * write files into a scratch asset folder, ask the config manager to load them and run one frame,
 * because the result comes as a success or failure event. A recorder on the same event source
 * keeps the outcomes in order, along with the caller's pointer. A failed load leaves the manager
 * empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/log/Log.h"
#include "framework/resource/ScratchAssets.h"

namespace Framework {
namespace {

using Outcomes = Testing::LoadOutcomeRecorder<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs>;

class ConfigLoad : public ::testing::Test {
 protected:
  // The loader has to be set before the first LoadConfig, and it reports through the event source
  // the recorder listens to.
  ConfigLoad() { configs.SetLoader(assets.resources, assets.events); }

  // Declared first because the recorder is built from its events; it is also destroyed last, after
  // the members that refer to it.
  Testing::ScratchAssets assets;
  ConfigManager configs;
  Outcomes outcomes{assets.events};
  // Only its address matters: it is the user data that must come back unchanged with each outcome.
  int marker = 0;
};

TEST_F(ConfigLoad, EntriesArriveOnALaterFrameWithTheUserData) {
  assets.Write("GameMain/Configs/DefaultConfig.txt",
               "#\tName\t\tValue\n\tScene.Menu\tmenu\t1\n\tScene.Main\tplay\t3\n");
  configs.LoadConfig("Assets/GameMain/Configs/DefaultConfig.txt", &marker);
  // Nothing is added during the call itself; the entries appear once the frame has run.
  EXPECT_EQ(configs.Count(), 0u);
  assets.Frame();
  ASSERT_EQ(outcomes.outcomes.size(), 1u);
  EXPECT_TRUE(outcomes.outcomes[0].ok);
  EXPECT_EQ(outcomes.outcomes[0].assetName, "Assets/GameMain/Configs/DefaultConfig.txt");
  EXPECT_EQ(outcomes.outcomes[0].userData, &marker);
  EXPECT_EQ(configs.GetInt("Scene.Menu"), 1);
  EXPECT_EQ(configs.GetInt("Scene.Main"), 3);
}

TEST_F(ConfigLoad, AFileThatDoesNotParseFailsWithTheWarningAndAddsNothing) {
  // The second line splits into three cells (empty, B, 2) where four are needed, so the valid line
  // for A is dropped with it.
  const std::string text = "\tA\tnote\t1\n\tB\t2\n";
  assets.Write("GameMain/Configs/Bad.txt", text);
  TestLogSink log;
  configs.LoadConfig("GameMain/Configs/Bad.txt", &marker);
  assets.Frame();
  ASSERT_EQ(outcomes.outcomes.size(), 1u);
  EXPECT_FALSE(outcomes.outcomes[0].ok);
  EXPECT_EQ(outcomes.outcomes[0].errorMessage, "Can not parse config '" + text + "'.");
  EXPECT_EQ(outcomes.outcomes[0].userData, &marker);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Can not parse config '" + Engine::EscapeControls(text) + "'."));
  EXPECT_EQ(configs.Count(), 0u);
}

TEST_F(ConfigLoad, AFileThatCanNotBeReadFailsNamingItsStatus) {
  // The byte 0xFF can not occur in UTF-8 text. This file exists, so its failure reads "is invalid"
  // and carries no status.
  assets.Write("GameMain/Configs/Binary.txt", "\tA\t\t\xff\n");
  configs.LoadConfig("GameMain/Configs/Missing.txt", &marker);
  configs.LoadConfig("GameMain/Configs/Binary.txt", &marker);
  configs.LoadConfig("../outside.txt", &marker);
  assets.Frame();
  // The outcomes are checked by index, so they must arrive in the order of the requests.
  ASSERT_EQ(outcomes.outcomes.size(), 3u);
  EXPECT_TRUE(outcomes.outcomes[0].errorMessage.starts_with(
      "Load config failure, asset name 'GameMain/Configs/Missing.txt', status 'NotExist', error message "))
      << outcomes.outcomes[0].errorMessage;
  EXPECT_EQ(outcomes.outcomes[1].errorMessage, "Config asset 'GameMain/Configs/Binary.txt' is invalid.");
  EXPECT_TRUE(outcomes.outcomes[2].errorMessage.starts_with(
      "Load config failure, asset name '../outside.txt', status 'Refused', error message "))
      << outcomes.outcomes[2].errorMessage;
  for (const auto& o : outcomes.outcomes) EXPECT_EQ(o.userData, &marker);
  EXPECT_EQ(configs.Count(), 0u);
}

}  // namespace
}  // namespace Framework
