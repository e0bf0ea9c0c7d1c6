#include <limits>

#include "PhysicsFixture.h"

namespace Engine {
namespace {

class Motion : public PhysicsFixture {
 protected:
  CharacterController& Walker(const Vec3& position) {
    auto& c = Make("walker", position, "Player").AddComponent<CharacterController>();
    c.SetRadius(0.5f);
    c.SetHeight(2.0f);
    return c;
  }
};

TEST_F(Motion, ControllerSlidesAlongAWallWithoutPassingThrough) {
  Box("wall", {2, 0, 0}, {1, 4, 40});  // near face at x = 1.5
  auto& walker = Walker({0, 0, 0});
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < 50; ++i) flags = walker.Move({0.3f, 0, 0.1f});
  const Vec3 p = walker.GetTransform().GetPosition();
  EXPECT_LE(p.x, 1.0f);
  EXPECT_GT(p.x, 0.98f);
  EXPECT_NEAR(p.z, 5.0f, 1e-3f);  // the along-wall part of every move survives
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_FALSE(walker.IsGrounded());

  // One long move is cut into steps, so a thin wall still stops it.
  Box("thin", {0, 0, 10}, {10, 4, 0.1f});
  walker.GetTransform().SetPosition({0, 0, 6});
  walker.Move({0, 0, 20});
  EXPECT_LT(walker.GetTransform().GetPosition().z, 9.5f);
}

TEST_F(Motion, ControllerStandsOnGroundAndIsGrounded) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& walker = Walker({0, 3, 0});
  for (int i = 0; i < 40; ++i) walker.Move({0, -0.2f, 0});
  EXPECT_TRUE(walker.IsGrounded());
  EXPECT_NEAR(walker.GetTransform().GetPosition().y, 1.0f, 0.01f);
  // The game's own ground test: a capsule from the bounds centre to 0.1 below the bottom sphere.
  const Aabb bounds = walker.GetBounds();
  const Vec3 p = walker.GetTransform().GetPosition();
  EXPECT_EQ(physics
                .OverlapCapsule(bounds.Center(), {p.x, p.y - bounds.Extents().y + 0.5f - 0.1f, p.z}, 0.5f,
                                Layers::GetMask({"Building"}), QueryTriggers::Include)
                .size(),
            1u);
  walker.Move({0.2f, 0, 0});  // walking on the flat, no fall component
  EXPECT_TRUE(walker.IsGrounded());
  walker.Move({0, 0, 0});
  EXPECT_TRUE(walker.IsGrounded());
  walker.Move({0, 1, 0});
  EXPECT_FALSE(walker.IsGrounded());
}

TEST_F(Motion, ControllerMovesOnlyWhenLiveAndRefusesBrokenMoves) {
  auto& walker = Walker({0, 0, 0});
  walker.SetEnabled(false);
  EXPECT_EQ(walker.Move({1, 0, 0}), CollisionFlags::None);
  walker.SetEnabled(true);
  walker.GetObject().SetActive(false);
  walker.Move({1, 0, 0});
  EXPECT_EQ(walker.GetTransform().GetPosition(), Vec3(0.0f));
  walker.GetObject().SetActive(true);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Vec3& broken : {Vec3(nan, 0, 0), Vec3(0, InfiniteDistance, 0)}) {
    EXPECT_EQ(walker.Move(broken), CollisionFlags::None);
    EXPECT_EQ(walker.GetTransform().GetPosition(), Vec3(0.0f));
  }
}

TEST_F(Motion, ControllerBoundsFollowCentreHeightAndRadius) {
  auto& walker = Walker({3, 0, 0});
  walker.SetCenter({0, 1, 0});
  walker.SetRadius(0.4f);
  walker.SetHeight(1.8f);
  walker.GetTransform().SetEulerAngles({0, 0, 90});  // the capsule stays upright; the centre turns
  const Aabb bounds = walker.GetBounds();
  EXPECT_NEAR(glm::length(bounds.min - Vec3(1.6f, -0.9f, -0.4f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(bounds.max - Vec3(2.4f, 0.9f, 0.4f)), 0.0f, 1e-5f);
}

TEST_F(Motion, ControllerIsStoppedByThinWallsOnLongMovesAndBlockedByItsCarriedItemNever) {
  Box("thin", {0, 0, 50}, {10, 4, 0.1f});
  auto& walker = Walker({0, 0, 0});
  walker.Move({0, 0, 120});  // far more than a frame's walk
  EXPECT_NEAR(walker.GetTransform().GetPosition().z, 50.0f - 0.05f - 0.5f - 0.005f, 1e-3f);

  // A solid item on an anchor of the creature moves with it and never pushes it.
  auto& anchor = Make("anchor", {0, 0, 0});
  anchor.GetTransform().SetParent(&walker.GetTransform(), false);
  auto& item = Make("item", {0, 0, 0}, "CollectionItem");
  item.GetTransform().SetParent(&anchor.GetTransform(), false);
  item.AddComponent<SphereCollider>().SetRadius(0.4f);
  item.AddComponent<Rigidbody>().SetKinematic(true);
  walker.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(walker.Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(walker.GetTransform().GetPosition(), Vec3(1, 0, 0));
}

TEST_F(Motion, ControllerSlidesIntoACornerAndStaysOutOfBoth) {
  Box("east", {2, 0, 0}, {1, 4, 10});   // face at x = 1.5
  Box("north", {0, 0, 2}, {10, 4, 1});  // face at z = 1.5
  auto& walker = Walker({0, 0, 0});
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < 40; ++i) flags = walker.Move({0.1f, 0, 0.1f});
  const Vec3 p = walker.GetTransform().GetPosition();
  EXPECT_NEAR(p.x, 0.995f, 1e-3f);
  EXPECT_NEAR(p.z, 0.995f, 1e-3f);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
}

TEST_F(Motion, ControllerReportsItsVelocityOverTheFrame) {
  auto& walker = Walker({0, 0, 0});
  Steps(1);  // a frame of 0.02 s
  walker.Move({0.1f, 0, 0});
  EXPECT_NEAR(walker.GetVelocity().x, 5.0f, 1e-4f);
}

TEST_F(Motion, ShapeEditsAreSeenAtOnceWithoutAStep) {
  auto& walker = Walker({0, 0, 0});
  auto& wall = Box("wall", {6, 0, 0}, {1, 1, 1});
  EXPECT_EQ(walker.Move({0.1f, 0, 0}), CollisionFlags::None);  // the frame's broadphase sync is done
  wall.SetSize({8, 4, 8});                                     // now reaches x = 2 and other cells
  walker.GetTransform().SetPosition({0, 0, 3.5f});
  walker.Move({3, 0, 0});
  EXPECT_NEAR(walker.GetTransform().GetPosition().x, 1.495f, 1e-3f);
  EXPECT_EQ(Names(physics.OverlapSphere({2, 0, -3.9f}, 0.2f, Layers::GetMask({"Building"}))),
            (std::vector<std::string>{"wall"}));
}

TEST_F(Motion, BodyFallsUnderGravityAndRestsOnTheGround) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& ball = Sphere("ball", {0, 5, 0}, 0.5f);
  auto& body = ball.GetObject().AddComponent<Rigidbody>();
  Steps(10);
  // Semi-implicit Euler: v = g t, y drops by g dt² n(n+1)/2.
  EXPECT_NEAR(body.GetVelocity().y, -9.81f * 0.2f, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 5.0f - 9.81f * 0.0004f * 55.0f, 1e-4f);
  Steps(100);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.01f);
  EXPECT_NEAR(body.GetVelocity().y, 0.0f, 1e-4f);  // the ground takes each step's fall away again
  // The resting ball still touches the ground for an overlap test at its own size.
  EXPECT_EQ(
      physics.OverlapSphere(ball.GetTransform().GetPosition(), 0.5f, Layers::GetMask({"Building"})).size(),
      1u);
}

TEST_F(Motion, ABodyCarriesTheCollidersOfItsChildrenAndADisabledBodyStaysPut) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = Make("crate", {0, 3, 0});
  auto& body = crate.AddComponent<Rigidbody>();
  auto& part = Sphere("part", {0, 0, 0}, 0.5f);
  part.GetTransform().SetParent(&crate.GetTransform(), false);
  part.GetTransform().SetLocalPosition({0, 0.5f, 0});  // the crate's origin rests half a metre lower
  auto& idle = Sphere("idle", {5, 3, 0}, 0.5f);
  auto& idleBody = idle.GetObject().AddComponent<Rigidbody>();
  idleBody.SetEnabled(false);
  Steps(150);
  EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.0f, 0.01f);
  EXPECT_NEAR(body.GetVelocity().y, 0.0f, 1e-4f);
  EXPECT_EQ(idle.GetTransform().GetPosition(), Vec3(5, 3, 0));
  idleBody.SetEnabled(true);
  Steps(150);
  EXPECT_NEAR(idle.GetTransform().GetPosition().y, 0.5f, 0.01f);
}

TEST_F(Motion, ControllersBlockEachOther) {
  auto& walker = Walker({0, 0, 0});
  auto& other = Walker({2, 0, 0});
  for (int i = 0; i < 20; ++i) walker.Move({0.2f, 0, 0});
  EXPECT_NEAR(walker.GetTransform().GetPosition().x, 1.0f - 0.005f, 1e-3f);
  EXPECT_EQ(other.GetTransform().GetPosition(), Vec3(2, 0, 0));  // a controller only moves when told
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedVelocityX;  // after one step, mass 2, push 4 along x, no gravity
};

TEST_F(Motion, ForceModesScaleByMassAndTimeAsDocumented) {
  const ForceCase cases[] = {
      {"force", ForceMode::Force, 4.0f / 2.0f * 0.02f},
      {"acceleration", ForceMode::Acceleration, 4.0f * 0.02f},
      {"impulse", ForceMode::Impulse, 4.0f / 2.0f},
      {"velocity change", ForceMode::VelocityChange, 4.0f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& body = Make(c.name, {0, 0, 0}).AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.AddForce({4, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body.GetVelocity().x, c.expectedVelocityX, 1e-5f);
    EXPECT_NEAR(body.GetTransform().GetPosition().x, c.expectedVelocityX * 0.02f, 1e-6f);
    Steps(1);  // continuous forces last one step only
    EXPECT_NEAR(body.GetVelocity().x, c.expectedVelocityX, 1e-5f);
  }
}

TEST_F(Motion, DragSlowsAndKinematicBodiesIgnoreForcesButFollowMovePosition) {
  auto& slowed = Make("slowed", {0, 0, 0}).AddComponent<Rigidbody>();
  slowed.SetUseGravity(false);
  slowed.SetDrag(5.0f);
  slowed.SetVelocity({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(slowed.GetVelocity().x, 9.0f, 1e-5f);

  auto& fixed = Make("fixed", {0, 0, 0}).AddComponent<Rigidbody>();
  fixed.SetKinematic(true);
  fixed.AddForce({0, 100, 0}, ForceMode::Impulse);
  fixed.MovePosition({3, 4, 5});
  EXPECT_EQ(fixed.GetTransform().GetPosition(), Vec3(0.0f));  // waits for the step
  Steps(3);
  EXPECT_EQ(fixed.GetTransform().GetPosition(), Vec3(3, 4, 5));
  EXPECT_EQ(fixed.GetVelocity(), Vec3(0.0f));
}

}  // namespace
}  // namespace Engine
