#include <gtest/gtest.h>

#include "game/Base/DeviceModelConfig.h"

namespace Zavrin {
namespace {

TEST(DeviceModelConfigTests, TheFirstExactMatchDecidesAndEverythingElseIsFastest) {
  const DeviceModelConfig config({{"A", "Alpha", QualityLevelType::Fast},
                                  {"B", "Beta", QualityLevelType::Good},
                                  {"C", "Gamma", QualityLevelType::Beautiful},
                                  {"D", "Delta", QualityLevelType::Simple},
                                  {"C again", "Gamma", QualityLevelType::Fantastic}});
  EXPECT_EQ(config.GetDefaultQualityLevel("Gamma"), QualityLevelType::Beautiful);
  EXPECT_EQ(config.GetDefaultQualityLevel("gamma"), QualityLevelType::Fastest);
  EXPECT_EQ(config.GetDefaultQualityLevel("Omega"), QualityLevelType::Fastest);
  EXPECT_EQ(DeviceModelConfig().GetDefaultQualityLevel("Alpha"), QualityLevelType::Fastest);
  EXPECT_EQ(config.GetDeviceModels().size(), 5u);
}

TEST(DeviceModelConfigTests, ParsesTheShippedShapeAndRefusesOthersWithAReason) {
  DeviceModelConfig config;
  std::string error;
  ASSERT_TRUE(config.Parse(R"({"DeviceModels": [{"DeviceName": "P", "ModelName": "M1", "QualityLevel": 4},
                                                 {"ModelName": "M2", "QualityLevel": 42}]})",
                           &error));
  EXPECT_EQ(config.GetDefaultQualityLevel("M1"), QualityLevelType::Beautiful);
  // A level the engine does not have reads as the lowest, like any stored enumeration.
  EXPECT_EQ(config.GetDefaultQualityLevel("M2"), QualityLevelType::Fastest);

  for (const char* bad : {"", "{", "[]", R"({"DeviceModels": 3})", R"({"DeviceModels": [5]})",
                          R"({"DeviceModels": [{"ModelName": "X"}]})"}) {
    error.clear();
    EXPECT_FALSE(config.Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_TRUE(config.GetDeviceModels().empty()) << bad;
  }
}

}  // namespace
}  // namespace Zavrin
