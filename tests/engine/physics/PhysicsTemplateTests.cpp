/*
 * Checks the path from template text to live physics components. The fixture registers the physics
 * component types, wraps a list of components in a minimal template, parses it and instantiates it
 * in the fixture's world. One test reads each given field back from the built components; the
 * other feeds one bad value at a time and compares the complete error message, then makes sure
 * that nothing stayed in the world.
 */
#include <optional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsTemplates.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"

namespace Engine {
namespace {

constexpr std::string_view Path = "Entities/Thing.template";

class PhysicsTemplates : public PhysicsFixture {
 protected:
  // The registry is a member of this class, so it is already constructed when the body runs.
  PhysicsTemplates() { RegisterPhysicsComponents(registry); }

  InstantiateResult Build(std::string_view components) {
    const std::string text =
        R"({"name": "Thing", "position": [1, 2, 3], "components": )" + std::string(components) + "}";
    TemplateAsset::ParseResult parsed = TemplateAsset::Parse(std::string(Path), text);
    EXPECT_TRUE(parsed.asset) << parsed.error;
    // Every file request fails, so the templates built here have to be complete in themselves.
    const AssetLoader noFiles = [](std::string_view, std::string* error) -> std::optional<std::string> {
      *error = "not found";
      return std::nullopt;
    };
    return Instantiate(*parsed.asset, world, nullptr, registry, noFiles);
  }

  ComponentRegistry registry;
};

TEST_F(PhysicsTemplates, ReadEveryFieldOfTheCollisionComponents) {
  const InstantiateResult result = Build(R"([
      {"type": "SphereCollider", "radius": 0.7, "center": [0, 1, 0], "isTrigger": true},
      {"type": "CapsuleCollider", "radius": 0.6, "height": 2.5, "direction": 2},
      {"type": "BoxCollider", "size": [2, 3, 4], "center": [0, 1.5, 0]},
      {"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false, "isKinematic": true},
      {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
       "slopeLimit": 30, "stepOffset": 0.2}])");
  // Must stop the test on failure, since the lines below dereference the root and its components.
  ASSERT_TRUE(result.Ok()) << result.error;
  const Object& o = *result.root;
  const auto& sphere = *o.GetComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(sphere.GetRadius(), 0.7f);
  EXPECT_EQ(sphere.GetCenter(), Vec3(0, 1, 0));
  EXPECT_TRUE(sphere.IsTrigger());
  const auto& capsule = *o.GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule.GetRadius(), 0.6f);
  EXPECT_FLOAT_EQ(capsule.GetHeight(), 2.5f);
  EXPECT_EQ(capsule.GetDirection(), CapsuleCollider::Z);
  // The template leaves isTrigger out for the capsule, so this checks the default.
  EXPECT_FALSE(capsule.IsTrigger());
  const auto& box = *o.GetComponent<BoxCollider>();
  EXPECT_EQ(box.GetSize(), Vec3(2, 3, 4));
  // The object stands at (1, 2, 3) and the box centre adds 1.5 in y, giving (1, 3.5, 3); taking
  // off half the size, (1, 1.5, 2), leaves (0, 2, 1).
  EXPECT_EQ(box.GetBounds().min, Vec3(0, 2, 1));  // placed where the template put the object
  const auto& body = *o.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body.GetMass(), 3.0f);
  EXPECT_FLOAT_EQ(body.GetDrag(), 0.5f);
  EXPECT_FALSE(body.UsesGravity());
  EXPECT_TRUE(body.IsKinematic());
  const auto& controller = *o.GetComponent<CharacterController>();
  EXPECT_FLOAT_EQ(controller.GetRadius(), 0.4f);
  EXPECT_FLOAT_EQ(controller.GetHeight(), 1.8f);
  EXPECT_EQ(controller.GetCenter(), Vec3(0, 0.9f, 0));
  EXPECT_FLOAT_EQ(controller.GetSlopeLimit(), 30.0f);
  EXPECT_FLOAT_EQ(controller.GetStepOffset(), 0.2f);
  // Registered with the world once the tree is switched on.
  EXPECT_EQ(physics.ColliderCount(), 4u);
  // The point lies within all four shapes, for instance 0.5 below the sphere's centre with a
  // radius of 0.7. The sphere is a trigger, so the default query has to include triggers.
  EXPECT_EQ(physics.OverlapSphere({1, 2.5f, 3}, 0.1f).size(), 4u);
}

struct FieldError {
  const char* components;
  const char* expected;  // after "Entities/Thing.template: /components/0 "
};

TEST_F(PhysicsTemplates, RefuseUnsoundValuesNamingTheFieldAndLeaveNothing) {
  // A value of the wrong type is reported without a colon after the component name and an
  // out-of-range value with one; the texts are compared in full, so that difference matters.
  const FieldError cases[] = {
      {R"([{"type": "SphereCollider", "radius": -1}])",
       "(SphereCollider): field 'radius' must be zero or more, got -1.000000"},
      {R"([{"type": "SphereCollider", "radius": "big"}])",
       "(SphereCollider) field 'radius': expected a number"},
      {R"([{"type": "CapsuleCollider", "direction": 3}])",
       "(CapsuleCollider): field 'direction' must be 0 (x), 1 (y) or 2 (z), got 3"},
      {R"([{"type": "CapsuleCollider", "height": -2}])",
       "(CapsuleCollider): field 'height' must be zero or more, got -2.000000"},
      {R"([{"type": "BoxCollider", "size": [1, -1, 1]}])",
       "(BoxCollider): field 'size' must not have negative components"},
      {R"([{"type": "Rigidbody", "mass": 0}])",
       "(Rigidbody): field 'mass' must be greater than zero, got 0.000000"},
      {R"([{"type": "CharacterController", "slopeLimit": 200}])",
       "(CharacterController): field 'slopeLimit' must be between 0 and 180 degrees, got 200.000000"},
  };
  for (const FieldError& c : cases) {
    SCOPED_TRACE(c.components);
    const InstantiateResult result = Build(c.components);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, std::string(Path) + ": /components/0 " + c.expected);
    // The fixture creates no objects of its own, so zero means the failed build removed whatever
    // it had begun, and each case starts from an empty world.
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 0u);
  }
}

}  // namespace
}  // namespace Engine
