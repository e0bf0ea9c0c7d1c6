/*
 * Checks the lookup from a device's model name to a default quality level, first on lists given to
 * the constructor and then on lists parsed from JSON. The parse test keeps one config object
 * throughout, so each refused text also meets whatever the parse before it left behind.
 */
#include <gtest/gtest.h>

#include "game/Base/DeviceModelConfig.h"

namespace Zavrin {
namespace {

TEST(DeviceModelConfigTests, TheFirstExactMatchDecidesAndEverythingElseIsFastest) {
  // Gamma is listed as Beautiful and later as Fantastic, so the lookup has to stop at the first.
  // Case counts, which makes "gamma" an unknown model.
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

  const std::string deep = "{\"DeviceModels\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The first bad text meets the two models parsed above, so the empty list shows that a failed
  // parse drops the old data. An entry without QualityLevel is refused, though one without
  // DeviceName was accepted.
  for (const std::string& bad :
       {std::string(), std::string("{"), std::string("[]"), std::string(R"({"DeviceModels": 3})"),
        std::string(R"({"DeviceModels": [5]})"), std::string(R"({"DeviceModels": [{"ModelName": "X"}]})"),
        deep}) {
    error.clear();
    EXPECT_FALSE(config.Parse(bad, &error)) << bad.substr(0, 80);
    EXPECT_FALSE(error.empty()) << bad.substr(0, 80);
    EXPECT_TRUE(config.GetDeviceModels().empty()) << bad.substr(0, 80);
  }
  EXPECT_FALSE(config.Parse(deep, &error));
  // 17 characters precede the brackets and the object is level 1, so bracket 512 opens level 513
  // at column 17 + 512 = 529.
  EXPECT_EQ(error, "JSON nested deeper than 512 levels at line 1, column 529");
}

}  // namespace
}  // namespace Zavrin
