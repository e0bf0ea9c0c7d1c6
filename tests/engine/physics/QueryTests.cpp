#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace Engine {
namespace {

using Strings = std::vector<std::string>;

class Queries : public PhysicsFixture {};

// The three near spheres have centres 1.0 away and radius 0.5, so a query of radius 1.0 reaches
// them with 0.5 to spare, while "far" at 9 stays out. That leaves the mask and the trigger option
// as the only reasons for a near sphere to be missing.
TEST_F(Queries, OverlapSphereFiltersByLayerMaskAndTriggers) {
  Sphere("monster", {1, 0, 0}, 0.5f, "Monster");
  Sphere("man", {-1, 0, 0}, 0.5f, "FreeMan", true);
  Sphere("wall", {0, 1, 0}, 0.5f, "Building");
  Sphere("far", {9, 0, 0}, 0.5f, "Monster");
  const std::uint32_t targets = Layers::GetMask({"Monster", "FreeMan"});

  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f, targets)), (Strings{"monster", "man"}));
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f, targets, QueryTriggers::Ignore)),
            (Strings{"monster"}));
  // With no mask or trigger argument, every layer counts and triggers are included: "man" is a
  // trigger and is still listed.
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f)), (Strings{"monster", "man", "wall"}));
  // A mask of 0 selects no layer at all; it does not mean "no filter".
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.0f, 0u).empty());
  // Just out of reach: centres 1.0 apart, radii 0.45 + 0.5.
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.45f, Layers::GetMask({"Monster"})).empty());
}

// The yes-or-no form stops at the first collider found; it must agree with the full answer for
// every filter: layers, triggers, reach, and colliders on their way out.
TEST_F(Queries, CheckSphereSaysWhetherOverlapSphereFindsAnything) {
  Sphere("monster", {1, 0, 0}, 0.5f, "Monster");
  Sphere("man", {-1, 0, 0}, 0.5f, "FreeMan", true);
  Sphere("wall", {0, 1, 0}, 0.5f, "Building");
  world.Destroy(Sphere("doomed", {20, 0, 0}, 0.5f, "Building").GetObject());
  struct Case {
    const char* name;
    Vec3 center;
    float radius;
    std::uint32_t mask;
    QueryTriggers triggers;
    bool found;
  };
  const std::uint32_t monster = Layers::GetMask({"Monster"});
  const std::uint32_t freeMan = Layers::GetMask({"FreeMan"});
  const Case cases[] = {
      {"everything", {0, 0, 0}, 1.0f, Layers::Everything, QueryTriggers::Include, true},
      {"no layer", {0, 0, 0}, 1.0f, 0u, QueryTriggers::Include, false},
      {"a trigger", {-1, 0, 0}, 0.1f, freeMan, QueryTriggers::Include, true},
      {"triggers ignored", {-1, 0, 0}, 0.1f, freeMan, QueryTriggers::Ignore, false},
      {"just out of reach", {0, 0, 0}, 0.45f, monster, QueryTriggers::Include, false},
      {"just in reach", {0, 0, 0}, 0.55f, monster, QueryTriggers::Include, true},
      {"another layer only", {0, 1, 0}, 0.2f, monster, QueryTriggers::Include, false},
      {"a doomed collider", {20, 0, 0}, 1.0f, Layers::Everything, QueryTriggers::Include, false},
      {"nothing near", {9, 9, 9}, 1.0f, Layers::Everything, QueryTriggers::Include, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physics.CheckSphere(c.center, c.radius, c.mask, c.triggers), c.found) << c.name;
    EXPECT_EQ(!physics.OverlapSphere(c.center, c.radius, c.mask, c.triggers).empty(), c.found) << c.name;
  }
}

// The ground test of a creature: its own parts (the object and everything under it) do not
// count, whatever else near does; the answer agrees with the full list filtered the same way.
TEST_F(Queries, CheckSphereLeavesOutTheAskersOwnSubtree) {
  SphereCollider& self = Sphere("self", {0, 0, 0}, 0.5f, "CollectionItem", true);
  Transform& creature = self.GetObject().GetTransform();
  Transform& part = Sphere("own part", {0.2f, 0, 0}, 0.3f, "CollectionItem").GetObject().GetTransform();
  part.SetParent(&creature);
  Sphere("own grandchild", {0, 0.2f, 0}, 0.2f, "Building").GetObject().GetTransform().SetParent(&part);
  Sphere("neighbour", {3, 0, 0}, 0.5f, "CollectionItem");
  world.Destroy(Sphere("doomed", {-3, 0, 0}, 0.5f, "Building").GetObject());
  Sphere("stranger's part", {0, 3, 0}, 0.5f, "Building");
  const std::uint32_t ground = Layers::GetMask({"Building", "CollectionItem"});
  struct Case {
    const char* name;
    Vec3 center;
    float radius;
    bool found;
  };
  const Case cases[] = {
      {"only its own parts", {0, 0, 0}, 0.6f, false},
      {"a neighbour in reach", {1.5f, 0, 0}, 1.1f, true},
      {"a doomed collider", {-2, 0, 0}, 1.0f, false},
      {"a collider outside its subtree", {0, 2, 0}, 0.6f, true},
      {"nothing near", {9, 9, 9}, 1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physics.CheckSphere(c.center, c.radius, ground, QueryTriggers::Include, creature), c.found)
        << c.name;
    const std::vector<Collider*> all =
        physics.OverlapSphere(c.center, c.radius, ground, QueryTriggers::Include);
    const bool foreign = std::any_of(all.begin(), all.end(), [&](const Collider* hit) {
      return !hit->GetObject().GetTransform().IsChildOf(creature);
    });
    EXPECT_EQ(foreign, c.found) << c.name;
  }
  // Without the subtree left out, its own parts are found.
  EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 0.6f, ground, QueryTriggers::Include));
}

// A creature's hint only saves the search: whatever became of the collider it names (moved while
// the broadphase still has it at its old place, gone, on another layer, its slot taken by a
// newcomer), the answer with it is the answer without it.
TEST_F(Queries, AHintNeverChangesTheAnswer) {
  const std::uint32_t walls = Layers::GetMask({"Building"});
  SphereCollider& a = Sphere("a", {0, 0, 0}, 0.5f, "Building");
  Sphere("b", {5, 0, 0}, 0.5f, "Building");
  QueryHint hint;
  const auto ask = [&](const char* step, Vec3 at, bool expected) {
    const bool hinted = physics.CheckSphere(at, 0.6f, walls, QueryTriggers::Include, &hint);
    EXPECT_EQ(hinted, physics.CheckSphere(at, 0.6f, walls, QueryTriggers::Include)) << step;
    EXPECT_EQ(hinted, expected) << step;
  };
  ask("at a", {0, 0, 0}, true);
  a.GetObject().GetTransform().SetPosition({2, 0, 0});  // the broadphase sees it next frame
  ask("where a was", {0, 0, 0}, false);
  ask("where a went, this frame", {2, 0, 0}, false);
  Steps(1);
  ask("where a went", {2, 0, 0}, true);
  ask("at b", {5, 0, 0}, true);
  world.Find("b")->SetLayer(Layers::NameToLayer("Monster"));
  ask("b on another layer", {5, 0, 0}, false);
  ask("at a again", {2, 0, 0}, true);
  world.Destroy(a.GetObject());
  ask("a on its way out", {2, 0, 0}, false);
  Steps(1);
  Sphere("newcomer", {9, 0, 0}, 0.5f, "Building");  // may take a's slot
  ask("where a was last", {2, 0, 0}, false);
  ask("at the newcomer", {9, 0, 0}, true);
}

TEST_F(Queries, ResultsComeInRegistrationOrderWhateverTheCellsAndTheFillingVectorHeld) {
  // Spread over several cells so that the grid's own order would differ from registration.
  for (int i = 0; i < 12; ++i) {
    // 7 and 12 share no factor, so (i * 7) % 12 takes each value from 0 to 11 once. The spheres
    // fill x = -6 to 5 in a scrambled order: s0 at -6, s1 at 1, s2 at -4. A result sorted by
    // position would therefore fail the name check below.
    const float x = static_cast<float>((i * 7) % 12) - 6.0f;
    Sphere("s" + std::to_string(i), {x, 0, 0}, 0.6f);
  }
  std::vector<Collider*> out{nullptr, nullptr};  // stale content is replaced
  // The capsule's core runs from x = -7 to 7, past both ends of the row, so all 12 spheres are
  // hit. The return value must equal the number of hits, without the two null entries that were in
  // the vector.
  EXPECT_EQ(
      physics.OverlapCapsule({-7, 0, 0}, {7, 0, 0}, 0.5f, Layers::Everything, QueryTriggers::Include, out),
      12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(out[static_cast<std::size_t>(i)]->GetObject().GetName(), "s" + std::to_string(i));

  // Re-enabling a collider puts it at the end, like a new one.
  out[0]->SetEnabled(false);
  // The loop above has shown that out[0] is s0, so the first name must now be s1 and s0 must come
  // last.
  out[0]->SetEnabled(true);
  const auto again = Names(physics.OverlapCapsule({-7, 0, 0}, {7, 0, 0}, 0.5f));
  EXPECT_EQ(again.front(), "s1");
  EXPECT_EQ(again.back(), "s0");
}

// Covers rotation, a centre offset and uneven or negative scale. SyncTransforms is called after
// each change so that the next query sees the new pose.
TEST_F(Queries, ShapesFollowTheTransformRotationAndScale) {
  auto& capsule = Make("capsule", {0, 0, 0}).AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(4.0f);  // along local y: core from y -1.5 to 1.5
  // The capsule's tip is at y = 2 (core end 1.5 plus radius 0.5), so a sphere of radius 0.1 at 1.9
  // touches it. Once the capsule is turned onto x, it reaches only y = 0.5 and the same query must
  // miss.
  EXPECT_EQ(physics.OverlapSphere({0, 1.9f, 0}, 0.1f).size(), 1u);
  capsule.GetTransform().SetEulerAngles({0, 0, 90});  // now along x
  physics.SyncTransforms();
  EXPECT_TRUE(physics.OverlapSphere({0, 1.9f, 0}, 0.1f).empty());
  EXPECT_EQ(physics.OverlapSphere({1.9f, 0, 0}, 0.1f).size(), 1u);

  auto& ball = Sphere("ball", {10, 0, 0}, 0.5f);
  ball.SetCenter({0, 1, 0});
  // The radius grows by the largest absolute scale, 0.5 × 3 = 1.5, while the centre offset is
  // scaled per axis, 1 × 2 = 2. The minus sign must not produce a negative radius.
  ball.GetTransform().SetLocalScale({1, 2, -3});  // radius × 3, centre at y 2
  physics.SyncTransforms();
  // A query of radius 0 is a point test: the point lies 1.4 from the centre at (10, 2, 0), inside
  // the radius of 1.5. The lower bound is then 2 - 1.5 = 0.5.
  EXPECT_EQ(Names(physics.OverlapSphere({10, 2, 1.4f}, 0.0f)), (Strings{"ball"}));
  EXPECT_EQ(ball.GetBounds().min.y, 0.5f);
}

TEST_F(Queries, CollidersMovedAcrossCellsAreFoundAtTheirNewPlaceOnly) {
  auto& mover = Sphere("mover", {0, 0, 0}, 0.5f);
  Steps(1);
  mover.GetTransform().SetPosition({40, 3, -25});
  Steps(1);
  // The old place must come up empty as well: a stale entry left in the former cell would show
  // here, not in the check at the new position.
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.0f).empty());
  EXPECT_EQ(physics.OverlapSphere({40, 3, -25}, 1.0f).size(), 1u);
  // An explicit sync serves code that teleports and asks in the same frame.
  mover.GetTransform().SetPosition({-80, 0, 0});
  physics.SyncTransforms();
  EXPECT_EQ(physics.OverlapSphere({-80, 0, 0}, 1.0f).size(), 1u);
  // Rising within the same columns: the old height no longer finds it.
  mover.GetTransform().SetPosition({-80, 6, 0});
  physics.SyncTransforms();
  EXPECT_TRUE(physics.OverlapSphere({-80, 0, 0}, 1.0f).empty());
  EXPECT_EQ(physics.OverlapSphere({-80, 6, 0}, 1.0f).size(), 1u);
}

TEST_F(Queries, ASmallMoveAfterTheFramesSyncIsSeenByTheNextQuery) {
  auto& s = Sphere("s", {0, 0, 0}, 0.5f);
  Steps(1);
  // The radii sum to 1.02 and the centres are 1.05 apart, so this misses by 0.03. Moving the
  // sphere by 0.06 closes the distance to 0.99, which is a hit.
  ASSERT_TRUE(physics.OverlapSphere({1.05f, 0, 0}, 0.52f).empty());  // this query syncs the frame
  // Within the broadphase margin: the grid still lists it, and its box must be the new one.
  s.GetTransform().SetPosition({0.06f, 0, 0});
  EXPECT_EQ(Names(physics.OverlapSphere({1.05f, 0, 0}, 0.52f)), (Strings{"s"}));
  s.GetTransform().SetPosition({-0.06f, 0, 0});
  // The query point is now 1.0, chosen so that old positions would give a false hit: the distance
  // is 1.0 from x = 0 and 0.94 from x = 0.06, both under 1.02. Only the current position, 1.06
  // away, gives a miss.
  EXPECT_TRUE(physics.OverlapSphere({1.0f, 0, 0}, 0.52f).empty());
}

TEST_F(Queries, LayerAndTriggerChangesAreSeenByTheVeryNextQuery) {
  auto& s = Sphere("s", {0, 0, 0}, 0.5f, "Monster");
  const std::uint32_t monster = Layers::GetMask({"Monster"});
  const std::uint32_t freeMan = Layers::GetMask({"FreeMan"});
  Steps(1);
  ASSERT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f, monster)), (Strings{"s"}));

  // No step or sync in between: every answer below must already know.
  s.GetObject().SetLayer(Layers::NameToLayer("FreeMan"));
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.0f, monster).empty());
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f, freeMan)), (Strings{"s"}));
  EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, monster));
  EXPECT_TRUE(physics.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, freeMan));

  s.SetTrigger(true);
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.0f, freeMan, QueryTriggers::Ignore).empty());
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f, freeMan, QueryTriggers::Include)), (Strings{"s"}));
  s.SetTrigger(false);
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f, freeMan, QueryTriggers::Ignore)), (Strings{"s"}));

  // A whole subtree at once, as a monster does when it is shown; and a collider switched off
  // while its layer changed comes back under the new one.
  Object& parent = Make("parent", {5, 0, 0});
  Object& child = world.CreateObject("child", &parent);
  child.AddComponent<SphereCollider>().SetRadius(0.5f);
  s.SetEnabled(false);
  s.GetObject().SetLayer(Layers::NameToLayer("Monster"));
  parent.SetLayerRecursively(Layers::NameToLayer("Monster"));
  s.SetEnabled(true);
  // The sphere spans x = -0.5 to 5.5 and so covers both objects. "child" comes first because s was
  // enabled again after the child's collider had been registered.
  EXPECT_EQ(Names(physics.OverlapSphere({2.5f, 0, 0}, 3.0f, monster)), (Strings{"child", "s"}));
  EXPECT_TRUE(physics.OverlapSphere({2.5f, 0, 0}, 3.0f, freeMan).empty());
}

TEST_F(Queries, DisabledInactiveAndDoomedCollidersAreNotFound) {
  auto& a = Sphere("a", {0, 0, 0}, 0.5f);
  auto& b = Sphere("b", {0, 0, 0}, 0.5f);
  auto& c = Sphere("c", {0, 0, 0}, 0.5f);
  Sphere("d", {0, 0, 0}, 0.5f);
  a.SetEnabled(false);
  b.GetObject().SetActive(false);
  // Destroy only requests the removal, but the collider must already be hidden from the query that
  // follows, before any step has run.
  world.Destroy(c.GetObject());
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f)), (Strings{"d"}));
  world.Step(0.0f);  // c goes away for good
  // Only d is left in the count: the disabled a and the inactive b are not registered, so enabling
  // a puts it behind d.
  EXPECT_EQ(physics.ColliderCount(), 1u);
  a.SetEnabled(true);
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.0f)), (Strings{"d", "a"}));
}

// `direction` need not have unit length; `distance` is in world units along the normalized
// direction.
struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float distance;
  Vec3 normal;
};

TEST_F(Queries, RaycastReportsDistancePointAndNormalOfTheNearestShape) {
  Box("box", {0, 0, 10}, {2, 2, 2});
  Sphere("ball", {0, 0, -10}, 1.0f);
  auto& capsule = Make("capsule", {10, 0, 0}).AddComponent<CapsuleCollider>();
  capsule.SetHeight(4.0f);
  capsule.SetRadius(1.0f);
  // Expected distances come from the near surfaces. The box is 2 wide, so its face is at z = 9 and
  // its top at y = 1, which is 19 below y = 20 even though the direction has length 2. The
  // capsule's side is at x = 10 - 1 = 9, and its lower cap ends at y = -2, 8 above the start at
  // -10.
  const RayCase cases[] = {
      {"box face", {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
      {"box from above", {0, 20, 10}, {0, -2, 0}, 19.0f, {0, 1, 0}},
      {"sphere", {0, 0, 0}, {0, 0, -1}, 9.0f, {0, 0, 1}},
      {"capsule side", {0, 0, 0}, {1, 0, 0}, 9.0f, {-1, 0, 0}},
      {"capsule cap", {10, -10, 0}, {0, 1, 0}, 8.0f, {0, -1, 0}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(c.origin, c.direction, 100.0f, Layers::Everything, &hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-4f);
  }
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 8.5f));                                  // too short
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Layers::GetMask({"Monster"})));  // masked
  EXPECT_FALSE(physics.Raycast({0, 0, 10}, {0, 0, 1}, 100.0f));                               // starts inside
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));                                // no direction
}

TEST_F(Queries, RaycastAllSortsByDistanceAndEndlessRaysStillEnd) {
  Sphere("near", {0, 0, 5}, 0.5f);
  Sphere("far", {0, 0, 300}, 0.5f);
  Sphere("mid", {0, 0, 50}, 0.5f, "Default", true);
  // The slab is 1 thick around y = -1, so its top is at -0.5. The rays along y = 0 pass above it,
  // and the ray down from y = 10 travels 10.5.
  Box("ground", {0, -1, 0}, {1000, 1, 1000});  // large: lives outside the cells
  auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->GetObject().GetName(), "near");
  EXPECT_EQ(hits[1].collider->GetObject().GetName(), "mid");
  EXPECT_EQ(hits[2].collider->GetObject().GetName(), "far");
  // `hits` still holds the three earlier results; ignoring triggers drops "mid", and the returned
  // count must be 2.
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, InfiniteDistance, Layers::Everything,
                               QueryTriggers::Ignore, hits),
            2u);
  RaycastHit down;
  ASSERT_TRUE(physics.Raycast({3, 10, 3}, {0, -1, 0}, InfiniteDistance, Layers::Everything, &down));
  EXPECT_EQ(down.collider->GetObject().GetName(), "ground");
  EXPECT_NEAR(down.distance, 10.5f, 1e-4f);
}

}  // namespace
}  // namespace Engine
