/*
 * Applies scene settings given as JSON to render settings and compares the result, together with
 * the number of problems noted. A bad value is expected to add a problem and leave the default in
 * place, without stopping the rest from being applied.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/scene/SceneLook.h"

namespace Framework {
namespace {

TEST(SceneLook, FogAndAmbientLightFromASceneFilesSettings) {
  struct Case {
    const char* settings;
    bool fog;
    Engine::FogMode mode;
    float density;
    Engine::Vec4 ambient;
    std::size_t problems;
  };
  const Engine::RenderSettings defaults;
  const Engine::Vec4 grey = defaults.ambientLight;
  // In #336699 each pair of digits is divided by 255: 0x33 is 51, giving 0.2. The row with density
  // -1 counts three problems, the negative value, the unknown key `colour` and the unreadable
  // ambient colour, yet its fog is on. An unknown key beside `fog`, such as `music`, counts none.
  const Case cases[] = {
      {R"({ "fog": { "color": "#0b2a45", "density": 0.02 }, "ambientLight": "#336699" })", true,
       Engine::FogMode::Exponential, 0.02f, Engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f), 0},
      {R"({ "fog": { "mode": "ExponentialSquared", "density": 0.5 } })", true,
       Engine::FogMode::ExponentialSquared, 0.5f, grey, 0},
      {R"({ "fog": { "mode": "Linear", "start": 5, "end": 50 } })", true, Engine::FogMode::Linear,
       defaults.fogDensity, grey, 0},
      {R"({ "fog": false, "music": 3 })", false, defaults.fogMode, defaults.fogDensity, grey, 0},
      {R"({ "fog": { "density": 0.1, "enabled": false } })", false, Engine::FogMode::Exponential, 0.1f, grey,
       0},
      {R"({ "fog": { "density": -1, "colour": "#fff" }, "ambientLight": "dark" })", true,
       Engine::FogMode::Exponential, defaults.fogDensity, grey, 3},
      {R"({ "fog": "thick" })", false, defaults.fogMode, defaults.fogDensity, grey, 1},
      {R"(null)", false, defaults.fogMode, defaults.fogDensity, grey, 0},
      {R"([ "fog" ])", false, defaults.fogMode, defaults.fogDensity, grey, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Fresh for each row, so that values the settings leave alone show the defaults.
    Engine::RenderSettings look;
    std::vector<std::string> problems;
    SceneLook::Apply(nlohmann::json::parse(c.settings), look, problems);
    EXPECT_EQ(look.fog, c.fog);
    EXPECT_EQ(look.fogMode, c.mode);
    EXPECT_FLOAT_EQ(look.fogDensity, c.density);
    EXPECT_NEAR(look.ambientLight.r, c.ambient.r, 1e-6f);
    EXPECT_NEAR(look.ambientLight.g, c.ambient.g, 1e-6f);
    EXPECT_NEAR(look.ambientLight.b, c.ambient.b, 1e-6f);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

TEST(SceneLook, ProblemsNameTheKey) {
  Engine::RenderSettings look;
  std::vector<std::string> problems;
  SceneLook::Apply(nlohmann::json::parse(R"({ "fog": { "mode": "Thick", "end": "far" } })"), look, problems);
  ASSERT_EQ(problems.size(), 2u);
  // The order is checked too: fog.end is reported before fog.mode, although the JSON names mode
  // first.
  EXPECT_NE(problems[0].find("fog.end"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("fog.mode"), std::string::npos) << problems[1];
  SceneLook::Apply(nlohmann::json::parse(R"({ "fog": { "color": "#1a2b3c" } })"), look, problems);
  // Green is the middle pair of digits: 0x2b is 43, and 43 / 255 is about 0.169.
  EXPECT_NEAR(look.fogColor.g, 0x2b / 255.0f, 1e-6f);
}

}  // namespace
}  // namespace Framework
