#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace Engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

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
  ExpectNear(b.GetTransform().GetLocalPosition(), {-4, 2, 3});

  c.GetTransform().SetParent(&a.GetTransform(), false);
  ExpectNear(c.GetTransform().GetLocalPosition(), {1, 2, 3});
  ExpectNear(c.GetTransform().GetPosition(), {6, 2, 3});

  // A cycle is refused and leaves the tree as it was.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.GetTransform().GetParent(), nullptr);
  EXPECT_EQ(b.GetTransform().GetParent(), &a.GetTransform());
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
  World world;
  Object& off = world.CreateObject("off");
  off.SetActive(false);
  Object& o = world.CreateObject("o");
  o.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(o.IsActiveInHierarchy());
  o.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(o.IsActiveInHierarchy());
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 100, 5}};
  for (const Vec3& e : cases) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, LookAtAndSiblingOrder) {
  World world;
  Object& root = world.CreateObject("root");
  Object& a = world.CreateObject("a", &root);
  Object& b = world.CreateObject("b", &root);
  a.GetTransform().LookAt({0, 0, -10});
  ExpectNear(a.GetTransform().Forward(), {0, 0, -1});
  EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1);
  b.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("a"), &a.GetTransform());
}

TEST(Transform, ChangeStampGrowsForDescendantsOfAMovedNode) {
  World world;
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent);
  const auto before = child.GetTransform().GetChangeStamp();
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_GT(child.GetTransform().GetChangeStamp(), before);
}

}  // namespace
}  // namespace Engine
