#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/BornPointUtility.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

constexpr const char* NoAreaWarning = "使用默认的点为出生位置";

Engine::Object& AddArea(Engine::World& world, const Engine::Vec3& position, const Engine::Vec3& scale,
                        Engine::Object* parent = nullptr) {
  Engine::Object& area = world.CreateObject("BornPoint", parent);
  area.SetTag("BornPoint");
  area.GetTransform().SetPosition(position);
  area.GetTransform().SetLocalScale(scale);
  return area;
}

// Every point lies inside the area's width and depth around its world centre, at the height
// asked for; the area's own height plays no part. A parent's move carries the area along,
// while only the area's own scale sizes it.
TEST(BornPointUtilityTests, PointsLieInsideTheAreaAtTheRequestedHeight) {
  struct Case {
    Engine::Vec3 parentPosition;
    Engine::Vec3 parentScale;
    Engine::Vec3 position;  // local to the parent
    Engine::Vec3 scale;
    float minX, maxX, minZ, maxZ;
  };
  const Case cases[] = {
      {Engine::Vec3(0.0f), Engine::Vec3(1.0f), {10, 5, -4}, {6, 1, 2}, 7, 13, -5, -3},
      {{100, 0, 50}, Engine::Vec3(1.0f), {10, 5, -4}, {6, 1, 2}, 107, 113, 45, 47},
      {Engine::Vec3(0.0f), {4, 4, 4}, {1, 0, 1}, {2, 1, 0}, 3, 5, 4, 4},  // world centre (4, 0, 4)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minX);
    Testing::GameTestHost game;
    Engine::Object& parent = game.World().CreateObject("City");
    parent.GetTransform().SetPosition(c.parentPosition);
    parent.GetTransform().SetLocalScale(c.parentScale);
    Engine::Object& area = AddArea(game.World(), Engine::Vec3(0.0f), c.scale, &parent);
    area.GetTransform().SetLocalPosition(c.position);
    BornPointUtility::Init();
    float lowX = 1e9f, highX = -1e9f;
    for (int i = 0; i < 400; ++i) {
      const Engine::Vec3 p =
          BornPointUtility::GetPositionFromBornPoints(1.5f, Engine::Vec3(0.0f, 99.0f, 0.0f));
      ASSERT_GE(p.x, c.minX - 1e-4f);
      ASSERT_LE(p.x, c.maxX + 1e-4f);
      ASSERT_GE(p.z, c.minZ - 1e-4f);
      ASSERT_LE(p.z, c.maxZ + 1e-4f);
      ASSERT_EQ(p.y, 1.5f);
      lowX = std::min(lowX, p.x);
      highX = std::max(highX, p.x);
    }
    // Spread over the width, not stuck at the centre.
    EXPECT_LT(lowX, c.minX + (c.maxX - c.minX) * 0.1f);
    EXPECT_GT(highX, c.maxX - (c.maxX - c.minX) * 0.1f);
  }
}

// With several areas every one of them is used.
TEST(BornPointUtilityTests, EveryAreaIsDrawn) {
  Testing::GameTestHost game;
  AddArea(game.World(), {-100, 0, 0}, {2, 1, 2});
  AddArea(game.World(), {0, 0, 0}, {2, 1, 2});
  AddArea(game.World(), {100, 0, 0}, {2, 1, 2});
  BornPointUtility::Init();
  EXPECT_EQ(BornPointUtility::CachedAreaCount(), 3);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 90; ++i) {
    const float x = BornPointUtility::GetPositionFromBornPoints(0.0f, Engine::Vec3(0.0f)).x;
    ++seen[x < -50 ? 0 : x > 50 ? 2 : 1];
  }
  for (int count : seen) EXPECT_GT(count, 10);
}

// A scene without areas hands back the caller's fallback, warning each time and looking again
// each time, so an area that turns up later is found.
TEST(BornPointUtilityTests, WithoutAreasTheFallbackIsUsedWithAWarningEachTime) {
  Testing::GameTestHost game;
  Framework::TestLogSink log;
  BornPointUtility::Init();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, NoAreaWarning));
  EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(5.0f, {0, 12, 0}), Engine::Vec3(0, 12, 0));
  EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(5.0f, {0, 0, 0}), Engine::Vec3(0, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);

  AddArea(game.World(), {10, 0, 10}, {0, 1, 0});
  EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(5.0f, {0, 12, 0}), Engine::Vec3(10, 5, 10));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

// The cache lasts until the next Init: an area added later is not seen, and Init collects the
// areas of the scene as it is now.
TEST(BornPointUtilityTests, InitForgetsTheOldAreasAndCollectsTheCurrentOnes) {
  Testing::GameTestHost game;
  Engine::Object& first = AddArea(game.World(), {10, 0, 10}, {0, 1, 0});
  BornPointUtility::Init();
  AddArea(game.World(), {-10, 0, -10}, {0, 1, 0});
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(0.0f, {}), Engine::Vec3(10, 0, 10));
  }
  game.World().Destroy(first);
  game.Step();
  BornPointUtility::Init();
  EXPECT_EQ(BornPointUtility::CachedAreaCount(), 1);
  EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(0.0f, {}), Engine::Vec3(-10, 0, -10));
}

// Areas whose scene has gone are never read: a request after the unload searches afresh and
// finds the new scene's areas, or none, instead of reading the destroyed nodes.
TEST(BornPointUtilityTests, AreasOfAnUnloadedSceneAreNotUsed) {
  Framework::TestLogSink log;
  {
    Testing::GameTestHost game;
    Engine::Object& area = AddArea(game.World(), {10, 0, 10}, {0, 1, 0});
    BornPointUtility::Init();
    game.World().Destroy(area);
    game.Step();
    EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(0.0f, {1, 2, 3}), Engine::Vec3(1, 2, 3));
    AddArea(game.World(), {-10, 0, -10}, {0, 1, 0});
    EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(0.0f, {1, 2, 3}), Engine::Vec3(-10, 0, -10));
  }
  // A whole world gone (a test host, the program closing): still no read of freed nodes.
  Testing::GameTestHost next;
  EXPECT_EQ(BornPointUtility::GetPositionFromBornPoints(0.0f, {1, 2, 3}), Engine::Vec3(1, 2, 3));
}

}  // namespace
}  // namespace Zavrin
