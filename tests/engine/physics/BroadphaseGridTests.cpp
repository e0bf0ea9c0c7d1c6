#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/BroadphaseGrid.h"

namespace Engine {
namespace {

using Ids = std::vector<std::uint32_t>;

// Boxes of every size the game has (pebbles to a ground plane), on both sides of the origin,
// checked against a plain walk over all of them.
class Broadphase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (std::uint32_t id = 0; id < 400; ++id) {
      const float size =
          id % 50 == 0 ? uniform(30.0f, 200.0f) : (id % 7 == 0 ? uniform(4.0f, 12.0f) : uniform(0.2f, 3.0f));
      const Vec3 c{uniform(-60.0f, 60.0f), uniform(-2.0f, 10.0f), uniform(-60.0f, 60.0f)};
      Place(id, {c - Vec3(size * 0.5f, 0.5f, size * 0.5f), c + Vec3(size * 0.5f, 1.0f, size * 0.5f)});
    }
  }
  void Place(std::uint32_t id, const Aabb& box, std::uint32_t group = 0) {
    if (id >= boxes.size()) {
      boxes.resize(id + 1);
      live.resize(id + 1, false);
      groups.resize(id + 1, 0);
    }
    boxes[id] = box;
    live[id] = true;
    groups[id] = group;
    grid.Set(id, box, group);
  }
  Ids Expected(const Aabb& query, std::uint64_t mask = BroadphaseGrid::AllGroups) const {
    Ids ids;
    for (std::uint32_t id = 0; id < boxes.size(); ++id) {
      if (live[id] && ((mask >> groups[id]) & 1u) != 0 && boxes[id].Overlaps(query)) ids.push_back(id);
    }
    return ids;
  }
  Ids Found(const Aabb& query, std::uint64_t mask = BroadphaseGrid::AllGroups) {
    Ids ids;
    grid.Query(query, mask, ids);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  /// Every query shape of the game against the plain walk, for one group mask.
  void ExpectQueriesMatch(std::uint64_t mask, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (int i = 0; i < 150; ++i) {
      const float half = i % 3 == 0 ? uniform(0.5f, 2.0f) : (i % 3 == 1 ? uniform(5.0f, 20.0f) : 500.0f);
      const Vec3 c{uniform(-70.0f, 70.0f), uniform(-3.0f, 12.0f), uniform(-70.0f, 70.0f)};
      const Aabb query{c - Vec3(half), c + Vec3(half)};
      SCOPED_TRACE(i);
      ASSERT_EQ(Found(query, mask), Expected(query, mask));
    }
  }

  BroadphaseGrid grid;
  std::vector<Aabb> boxes;
  std::vector<bool> live;
  std::vector<std::uint32_t> groups;
};

TEST_F(Broadphase, QueriesOfEverySizeReportExactlyTheOverlappingBoxesOnce) {
  std::mt19937 random(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int i = 0; i < 300; ++i) {
    // Point-like, creature-sized, district-sized and larger than the whole set.
    const float half =
        i % 4 == 0 ? 0.0f : (i % 4 == 1 ? uniform(0.5f, 2.0f) : (i % 4 == 2 ? uniform(5.0f, 20.0f) : 500.0f));
    const Vec3 c{uniform(-70.0f, 70.0f), uniform(-3.0f, 12.0f), uniform(-70.0f, 70.0f)};
    const Aabb query{c - Vec3(half), c + Vec3(half)};
    SCOPED_TRACE(i);
    ASSERT_EQ(Found(query), Expected(query));
  }
}

// A yes-or-no question asks about the ids of Query in Query's order, and reads no further than
// the first yes; a question answered no for every id asks about all of them.
TEST_F(Broadphase, AnyAsksAboutQuerysIdsInItsOrderAndStopsAtTheFirstYes) {
  std::mt19937 random(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  int answeredYes = 0;
  for (int i = 0; i < 150; ++i) {
    const float half = i % 3 == 0 ? uniform(0.5f, 2.0f) : (i % 3 == 1 ? uniform(5.0f, 20.0f) : 500.0f);
    const Vec3 c{uniform(-70.0f, 70.0f), uniform(-3.0f, 12.0f), uniform(-70.0f, 70.0f)};
    const Aabb query{c - Vec3(half), c + Vec3(half)};
    SCOPED_TRACE(i);
    Ids listed;
    grid.Query(query, listed);
    Ids asked;
    EXPECT_FALSE(grid.Any(query, BroadphaseGrid::AllGroups, [&](std::uint32_t id) {
      asked.push_back(id);
      return false;
    }));
    ASSERT_EQ(asked, listed);
    if (listed.empty()) continue;
    const std::size_t yesAt = listed.size() / 2;
    asked.clear();
    EXPECT_TRUE(grid.Any(query, BroadphaseGrid::AllGroups, [&](std::uint32_t id) {
      asked.push_back(id);
      return id == listed[yesAt];
    }));
    ASSERT_EQ(asked, Ids(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(yesAt) + 1));
    ++answeredYes;
  }
  EXPECT_GT(answeredYes, 50);  // the stop was seen often, in columns and among the oversized
}

TEST_F(Broadphase, MovedAndRemovedBoxesAreFoundOnlyWhereTheyNowAre) {
  std::mt19937 random(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (std::uint32_t id = 0; id < 400; id += 3) {
    if (id % 2 == 0) {
      grid.Remove(id);
      live[id] = false;
      EXPECT_FALSE(grid.Contains(id));
    } else {
      const Vec3 c{uniform(-80.0f, 80.0f), 0.0f, uniform(-80.0f, 80.0f)};
      const float half = id % 9 == 0 ? 90.0f : 1.0f;  // some grow past the listing limit and back
      Place(id, {c - Vec3(half), c + Vec3(half)});
    }
  }
  for (float x = -80.0f; x <= 80.0f; x += 7.5f) {
    for (float z = -80.0f; z <= 80.0f; z += 7.5f) {
      const Aabb query{{x, -1.0f, z}, {x + 3.0f, 2.0f, z + 3.0f}};
      ASSERT_EQ(Found(query), Expected(query)) << x << ", " << z;
    }
  }
}

TEST_F(Broadphase, QueriesSeeOnlyTheGroupsTheyAskFor) {
  // Groups spread over the whole 64-bit range (the top bit too) and shared by many entries.
  const std::uint32_t spread[] = {0, 1, 2, 31, 32, 63};
  for (std::uint32_t id = 0; id < boxes.size(); ++id) Place(id, boxes[id], spread[id % 6]);
  const struct {
    const char* name;
    std::uint64_t mask;
  } cases[] = {
      {"none", 0},
      {"group 0 only", 1},
      {"group 1 only", 2},
      {"groups 0 and 2 (two layers' solids)", 0b101},
      {"group 63 only", std::uint64_t{1} << 63},
      {"groups 31 and 32", std::uint64_t{3} << 31},
      {"a group no entry has", std::uint64_t{1} << 40},
      {"all", BroadphaseGrid::AllGroups},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectQueriesMatch(c.mask, 17);
  }
}

TEST_F(Broadphase, EntriesMovedWithinTheirColumnsOrIntoAnotherGroupAreFoundOnlyAsTheyNowAre) {
  // Rising or sinking keeps an entry in the same columns (the cheap path of Set); changing its
  // group with the same box moves it between groups. Queries for the old height or the old
  // group must miss it from then on.
  for (std::uint32_t id = 0; id < boxes.size(); ++id) {
    const Aabb& old = boxes[id];
    if (id % 3 == 0) {
      const Vec3 lift{0.0f, id % 2 == 0 ? 15.0f : -15.0f, 0.0f};
      Place(id, {old.min + lift, old.max + lift}, groups[id]);
    } else if (id % 3 == 1) {
      Place(id, old, 1);
    }
  }
  ExpectQueriesMatch(1, 23);
  ExpectQueriesMatch(2, 29);  // group 1: the regrouped entries only
  ExpectQueriesMatch(BroadphaseGrid::AllGroups, 31);
  // And back: removed entries leave every group.
  for (std::uint32_t id = 0; id < boxes.size(); id += 4) {
    grid.Remove(id);
    live[id] = false;
  }
  ExpectQueriesMatch(1, 37);
  ExpectQueriesMatch(2, 41);
}

TEST_F(Broadphase, RaysReportTheBoxesTheyTouchWithinTheirLength) {
  std::mt19937 random(3);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto touches = [](const Aabb& box, const Vec3& o, const Vec3& d, float length) {
    float enter = 0.0f;
    float exit = length;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(d[i]) < 1e-9f) {
        if (o[i] < box.min[i] || o[i] > box.max[i]) return false;
        continue;
      }
      float t1 = (box.min[i] - o[i]) / d[i];
      float t2 = (box.max[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      exit = std::min(exit, t2);
    }
    return enter <= exit;
  };
  auto check = [&](std::uint64_t mask) {
    for (int i = 0; i < 200; ++i) {
      const Vec3 origin{uniform(-90.0f, 90.0f), uniform(-2.0f, 20.0f), uniform(-90.0f, 90.0f)};
      Vec3 direction = i % 10 == 0
                           ? Vec3(0, -1, 0)
                           : glm::normalize(Vec3(uniform(-1, 1), uniform(-0.3f, 0.1f), uniform(-1, 1)));
      const float length = i % 3 == 0 ? std::numeric_limits<float>::infinity() : uniform(1.0f, 80.0f);
      Ids found;
      grid.QueryRay(origin, direction, length, mask, found);
      std::sort(found.begin(), found.end());
      Ids expected;
      for (std::uint32_t id = 0; id < boxes.size(); ++id) {
        if (live[id] && ((mask >> groups[id]) & 1u) != 0 && touches(boxes[id], origin, direction, length))
          expected.push_back(id);
      }
      SCOPED_TRACE(i);
      ASSERT_EQ(found, expected);
    }
  };
  check(BroadphaseGrid::AllGroups);
  // A ray for one group passes the others by, in the columns and in the oversized list alike.
  for (std::uint32_t id = 1; id < boxes.size(); id += 2) Place(id, boxes[id], 5);
  check(std::uint64_t{1} << 5);
  check(1);
}

// The column's box test must say what Aabb::Overlaps says at its edges too: boxes that touch at
// a face, an edge or a corner overlap, a hair apart they do not, and a NaN side never overlaps.
TEST(BroadphaseEdges, BoxesTouchingAtTheirEdgesAreFoundExactlyAsOverlapsSays) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float hair = std::nextafter(2.0f, 3.0f);
  const Aabb query{Vec3(1.0f), Vec3(2.0f)};
  const Aabb boxes[] = {
      {{2.0f, 1.0f, 1.0f}, {3.0f, 2.0f, 2.0f}},  // shares the face x = 2
      {{2.0f, 2.0f, 1.0f}, {3.0f, 3.0f, 2.0f}},  // shares an edge
      {{2.0f, 2.0f, 2.0f}, {3.0f, 3.0f, 3.0f}},  // shares a corner
      {{hair, 1.0f, 1.0f}, {3.0f, 2.0f, 2.0f}},  // a hair past the face on x
      {{1.0f, hair, 1.0f}, {2.0f, 3.0f, 2.0f}},  // on y
      {{1.0f, 1.0f, hair}, {2.0f, 2.0f, 3.0f}},  // on z
      {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},  // shares the low corner
      {{0.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f}},  // holds the query
      {{1.5f, nan, 1.5f}, {1.6f, 1.6f, 1.6f}},   // a NaN low side
      {{1.5f, 1.5f, 1.5f}, {1.6f, 1.6f, nan}},   // a NaN high side
  };
  BroadphaseGrid grid(1.0f);
  for (std::uint32_t id = 0; id < std::size(boxes); ++id) grid.Set(id, boxes[id]);
  Ids expected;
  for (std::uint32_t id = 0; id < std::size(boxes); ++id) {
    if (boxes[id].Overlaps(query)) expected.push_back(id);
  }
  ASSERT_EQ(expected, (Ids{0, 1, 2, 6, 7}));
  Ids found;
  grid.Query(query, found);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

TEST_F(Broadphase, BrokenCoordinatesNeitherCrashNorHang) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  grid.Set(1000, {Vec3(nan), Vec3(nan)});
  grid.Set(1001, {Vec3(-inf), Vec3(inf)});
  grid.Set(1002, {Vec3(1e30f), Vec3(1e30f + 1.0f)});
  Ids ids;
  grid.Query({Vec3(nan), Vec3(nan)}, ids);
  grid.Query({Vec3(-1e30f), Vec3(1e30f)}, ids);
  grid.QueryRay(Vec3(nan), {1, 0, 0}, 10.0f, ids);
  grid.QueryRay({0, 0, 0}, {1, 0, 0}, inf, ids);
  EXPECT_TRUE(std::find(ids.begin(), ids.end(), 1001u) != ids.end());  // the endless box is everywhere
  grid.Remove(1000);
  grid.Remove(1001);
  grid.Remove(1002);
  EXPECT_FALSE(grid.Contains(1001));
}

// A long game takes its creatures through most of the town, many times over: the columns they
// leave must not each keep the room of their list, or the grid grows with play time.
TEST(BroadphaseMemory, ColumnsLeftBehindGiveTheirRoomBackForTheNextOnes) {
  BroadphaseGrid grid(4.0f);
  auto boxAt = [](float x, float z) { return Aabb{Vec3(x, 0.0f, z), Vec3(x + 1.0f, 1.0f, z + 1.0f)}; };
  grid.Set(100, boxAt(0.5f, 0.5f), 3);  // one that stays put all game
  std::size_t afterFirstRound = 0;
  for (int round = 0; round < 20; ++round) {
    // A shoal of three groups swims a different row of 200 columns each round, as games would.
    const float z = static_cast<float>(round) * 8.0f;
    for (int step = 0; step < 400; ++step) {
      const float x = static_cast<float>(step) * 2.0f;
      for (std::uint32_t id = 0; id < 6; ++id) grid.Set(id, boxAt(x + static_cast<float>(id), z), id % 3);
    }
    for (std::uint32_t id = 0; id < 6; ++id) grid.Remove(id);
    if (round == 0) afterFirstRound = grid.ListsWithRoom();
    ASSERT_EQ(grid.ListsWithRoom(), afterFirstRound) << "round " << round;
  }
  // Bounded by the lists in use at once (a few per creature), not by the 4,000 columns visited.
  EXPECT_LE(afterFirstRound, 30u);
  Ids ids;
  grid.Query(boxAt(0.5f, 0.5f), ids);
  EXPECT_EQ(ids, Ids{100});
}

// Queries walk a column's groups in the order they first came there; a group that leaves and
// comes back keeps its place, so what a mover is pushed out of first does not depend on which
// lists happened to be empty in between.
TEST(BroadphaseMemory, AGroupThatLeavesAColumnAndComesBackKeepsItsPlaceInTheWalk) {
  BroadphaseGrid grid(4.0f);
  const Aabb here{Vec3(0.5f), Vec3(1.5f)};
  const Aabb away{Vec3(100.5f), Vec3(101.5f)};
  grid.Set(1, here, 1);
  grid.Set(2, here, 2);
  grid.Set(1, away, 1);
  grid.Set(3, away, 1);  // another column takes the room group 1 left here
  grid.Set(1, here, 1);
  Ids ids;
  grid.Query(here, ids);
  EXPECT_EQ(ids, (Ids{1, 2}));
}

}  // namespace
}  // namespace Engine
