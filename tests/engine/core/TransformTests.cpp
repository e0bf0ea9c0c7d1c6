/*
 * Checks how local position, rotation and scale combine into world values through a chain of
 * parents, and how re-parenting, aiming and sibling moves change them. Each test builds its own
 * small world. The parameterised one reads a child's values, moves it from one parent to another
 * and expects either the world or the local values to have stayed, with a grandchild along to show
 * that the change reaches further down.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "support/ExpectNear.h"

namespace Engine {
namespace {

using ::Testing::ExpectNear;

TEST(Transform, WorldValuesComposeThroughParents) {
  World world;
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent);
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
  ExpectNear(child.GetTransform().GetPosition(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().GetLossyScale(), {2, 2, 2});

  // SetPosition takes a world position, so it has to be converted through the parent's rotation
  // and scale. Reading it back, and mapping the same point to the child's own origin, checks both
  // directions.
  child.GetTransform().SetPosition({10, 5, -4});
  ExpectNear(child.GetTransform().GetPosition(), {10, 5, -4});
  ExpectNear(child.GetTransform().InverseTransformPoint({10, 5, -4}), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldPositionOnlyWhenAsked) {
  World world;
  Object& a = world.CreateObject("a");
  Object& b = world.CreateObject("b");
  Object& c = world.CreateObject("c");
  a.GetTransform().SetPosition({5, 0, 0});
  b.GetTransform().SetPosition({1, 2, 3});
  c.GetTransform().SetPosition({1, 2, 3});

  b.GetTransform().SetParent(&a.GetTransform(), true);
  ExpectNear(b.GetTransform().GetPosition(), {1, 2, 3});
  // The parent sits at x = 5, so keeping world x = 1 takes a local x of 1 - 5 = -4.
  ExpectNear(b.GetTransform().GetLocalPosition(), {-4, 2, 3});

  c.GetTransform().SetParent(&a.GetTransform(), false);
  ExpectNear(c.GetTransform().GetLocalPosition(), {1, 2, 3});
  // Here the local values are kept and the object jumps: 5 + 1 = 6 on x.
  ExpectNear(c.GetTransform().GetPosition(), {6, 2, 3});

  // A cycle is refused and leaves the tree as it was.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.GetTransform().GetParent(), nullptr);
  EXPECT_EQ(b.GetTransform().GetParent(), &a.GetTransform());
}

// Local values with the angles in degrees. For an object without a parent they are its world
// values as well.
struct Pose {
  Vec3 position;
  Vec3 euler;
  Vec3 scale;
};

struct ReparentCase {
  const char* name;
  Pose oldParent;  // the child starts under it
  Pose newParent;
  bool toRoot;  // re-parent to the scene root instead of newParent
};

void Place(Transform& t, const Pose& pose) {
  t.SetLocalPosition(pose.position);
  t.SetLocalEulerAngles(pose.euler);
  t.SetLocalScale(pose.scale);
}

// q and -q describe the same rotation, so the sign of the dot product is ignored; equal unit
// quaternions give 1 or -1.
void ExpectSameRotation(const Quat& a, const Quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f); }

class ReparentTest : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(ReparentTest, WorldPositionStaysOnRequestAndLocalValuesOtherwise) {
  const ReparentCase& c = GetParam();
  // Each case runs in both modes, with a fresh world so that the first move cannot affect the
  // second.
  for (const bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "world position stays" : "local values stay");
    World world;
    Transform& from = world.CreateObject("from").GetTransform();
    Transform& to = world.CreateObject("to").GetTransform();
    Transform& child = world.CreateObject("child", &from.GetObject()).GetTransform();
    Transform& grandchild = world.CreateObject("grandchild", &child.GetObject()).GetTransform();
    Place(from, c.oldParent);
    Place(to, c.newParent);
    Place(child, {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}});
    // The same offset is passed to TransformPoint at the end, so the grandchild must land exactly
    // where the child maps it.
    grandchild.SetLocalPosition({0, 0, 2});

    // Taken as copies before the move; SetParent rewrites either the world or the local values.
    const Vec3 position = child.GetPosition();
    const Quat rotation = child.GetRotation();
    const Vec3 scale = child.GetLossyScale();
    const Vec3 localPosition = child.GetLocalPosition();
    const Quat localRotation = child.GetLocalRotation();
    const Vec3 localScale = child.GetLocalScale();
    child.SetParent(c.toRoot ? nullptr : &to, stays);

    EXPECT_EQ(child.GetParent(), c.toRoot ? nullptr : &to);
    if (stays) {
      ExpectNear(child.GetPosition(), position);
      ExpectSameRotation(child.GetRotation(), rotation);
      ExpectNear(child.GetLossyScale(), scale);
    } else {
      ExpectNear(child.GetLocalPosition(), localPosition);
      ExpectSameRotation(child.GetLocalRotation(), localRotation);
      ExpectNear(child.GetLocalScale(), localScale);
    }
    // Descendants follow through the cached world matrices.
    ExpectNear(grandchild.GetPosition(), child.TransformPoint({0, 0, 2}));
  }
}

// A row gives the name, the old parent's pose, the new parent's pose and toRoot. The last row
// moves the child to the root, so its second pose has no bearing on the child. Tests are named by
// index because the row names contain spaces, which GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReparentTest,
    ::testing::Values(
        ReparentCase{"plain", {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{5, 0, 0}, {0, 0, 0}, {1, 1, 1}}, false},
        ReparentCase{
            "rotated target", {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{5, 1, -2}, {0, 90, 0}, {1, 1, 1}}, false},
        ReparentCase{
            "scaled target", {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{-3, 0, 4}, {0, 0, 0}, {2, 3, 0.5f}}, false},
        ReparentCase{"rotated and scaled both",
                     {{1, 1, 1}, {30, 45, 60}, {2, 2, 2}},
                     {{5, 1, -2}, {-20, 135, 10}, {0.5f, 0.5f, 0.5f}},
                     false},
        ReparentCase{"to the root from a rotated scaled parent",
                     {{4, -1, 2}, {0, 270, 45}, {3, 3, 3}},
                     {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                     true}),
    [](const ::testing::TestParamInfo<ReparentCase>& info) { return std::to_string(info.index); });

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
  World world;
  Object& off = world.CreateObject("off");
  off.SetActive(false);
  Object& o = world.CreateObject("o");
  o.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(o.IsActiveInHierarchy());
  // The object's own active flag was not touched by the inactive parent, so leaving that parent is
  // enough to make it active again.
  o.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(o.IsActiveInHierarchy());
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 100, 5}};
  for (const Vec3& e : cases) {
    const Quat q = EulerToQuat(e);
    // Different angle triples can describe one orientation, so the rotations are compared and not
    // the angles themselves.
    const Quat back = EulerToQuat(QuatToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, LookAtAndSiblingOrder) {
  World world;
  Object& root = world.CreateObject("root");
  Object& a = world.CreateObject("a", &root);
  Object& b = world.CreateObject("b", &root);
  // The object is still at the origin, so this target lies straight behind it and asks for a half
  // turn.
  a.GetTransform().LookAt({0, 0, -10});
  ExpectNear(a.GetTransform().Forward(), {0, 0, -1});
  EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1);
  // From index 1, b moves ahead of a and becomes child 0.
  b.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("a"), &a.GetTransform());
}

// A chaser standing on its target, or given a broken target, keeps facing where it faced.
TEST(Transform, TurningWithoutADirectionKeepsTheRotation) {
  World world;
  Transform& t = world.CreateObject("chaser").GetTransform();
  t.SetPosition({3, 0, 0});
  // Sets the known facing, +Z, that the rejected targets below must leave alone.
  t.LookAt({3, 0, 10});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The first target is the chaser's own position, which gives a direction of zero length that
  // cannot be normalised. The others would spread NaN or infinity into the rotation.
  for (const Vec3& target : {Vec3{3, 0, 0}, Vec3{nan, 0, 0}, Vec3{inf, 0, 0}}) {
    t.LookAt(target);
    ExpectNear(t.Forward(), {0, 0, 1});
  }
  // SetForward gets its direction directly, so it has to reject the same kinds of input. One NaN
  // component is enough, even beside a usable one.
  for (const Vec3& direction : {Vec3{0, 0, 0}, Vec3{0, nan, 1}}) {
    t.SetForward(direction);
    ExpectNear(t.Forward(), {0, 0, 1});
  }
  // A valid direction must still turn the object after the rejected ones.
  t.SetForward({1, 0, 0});
  ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(Transform, ChangeStampGrowsForDescendantsOfAMovedNode) {
  World world;
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent);
  // The child's own local values do not change below, so a larger stamp can come only from the
  // parent's move. Code that compares stamps relies on this to notice that a world position has
  // changed.
  const auto before = child.GetTransform().GetChangeStamp();
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_GT(child.GetTransform().GetChangeStamp(), before);
}

}  // namespace
}  // namespace Engine
