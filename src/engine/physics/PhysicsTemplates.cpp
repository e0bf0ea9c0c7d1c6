/*
 * Turns template fields into physics components. RegisterPhysicsComponents binds each component
 * name to an adder, which reads and checks its fields, adds the component and copies the values in
 * through setters. The range checks come before AddComponent, so an adder that returns false has
 * reported an error and left the object without the new component.
 */
#include "engine/physics/PhysicsTemplates.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine {

namespace {

// Reads a float that must not be negative (or must be positive); reports and fails otherwise.
bool ReadLength(const FieldReader& fields, std::string_view key, float fallback, bool allowZero, float& out) {
  // The value is written to out even when the check fails, so callers must look at the result
  // before using it.
  out = fields.Float(key, fallback);
  // NaN fails both comparisons and is rejected along with negative values. With allowZero false, 0
  // is rejected as well.
  if (out > 0.0f || (allowZero && out == 0.0f)) return true;
  fields.Error("field '" + std::string(key) + "' must be " +
               (allowZero ? "zero or more" : "greater than zero") + ", got " + std::to_string(out));
  return false;
}

// Fields every collider shares; the collider is added only when its own fields are sound.
void ReadColliderFields(Collider& collider, const FieldReader& fields) {
  // The collider's current values serve as fallbacks, so a template that leaves out these fields
  // keeps the component's own defaults.
  collider.SetTrigger(fields.Bool("isTrigger", collider.IsTrigger()));
  collider.SetCenter(fields.GetVec3("center", collider.GetCenter()));
}

bool AddSphere(Object& object, const FieldReader& fields) {
  float radius = 0.0f;
  // Zero is accepted, which leaves a sphere that is just a point.
  if (!ReadLength(fields, "radius", 0.5f, true, radius)) return false;
  auto& collider = object.AddComponent<SphereCollider>();
  collider.SetRadius(radius);
  ReadColliderFields(collider, fields);
  return true;
}

bool AddCapsule(Object& object, const FieldReader& fields) {
  float radius = 0.0f;
  float height = 0.0f;
  // The || stops at the first bad field, so a template with a bad radius and a bad height reports
  // only the radius.
  if (!ReadLength(fields, "radius", 0.5f, true, radius) ||
      !ReadLength(fields, "height", 2.0f, true, height)) {
    return false;
  }
  const int direction = fields.Int("direction", CapsuleCollider::Y);
  // The range test relies on X, Y and Z being consecutive, with Y between the other two.
  if (direction < CapsuleCollider::X || direction > CapsuleCollider::Z) {
    fields.Error("field 'direction' must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction));
    return false;
  }
  auto& collider = object.AddComponent<CapsuleCollider>();
  collider.SetRadius(radius);
  collider.SetHeight(height);
  collider.SetDirection(direction);
  ReadColliderFields(collider, fields);
  return true;
}

bool AddBox(Object& object, const FieldReader& fields) {
  const Vec3 size = fields.GetVec3("size", Vec3(1.0f));
  // A component of exactly zero passes, so a flat box such as (1, 0, 1) is allowed.
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    fields.Error("field 'size' must not have negative components");
    return false;
  }
  auto& collider = object.AddComponent<BoxCollider>();
  collider.SetSize(size);
  ReadColliderFields(collider, fields);
  return true;
}

bool AddRigidbody(Object& object, const FieldReader& fields) {
  float mass = 0.0f;
  float drag = 0.0f;
  // Mass must be above zero while drag may be zero, hence the different allowZero arguments.
  if (!ReadLength(fields, "mass", 1.0f, false, mass) || !ReadLength(fields, "drag", 0.0f, true, drag)) {
    return false;
  }
  auto& body = object.AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetDrag(drag);
  body.SetUseGravity(fields.Bool("useGravity", true));
  body.SetKinematic(fields.Bool("isKinematic", false));
  return true;
}

bool AddController(Object& object, const FieldReader& fields) {
  float radius = 0.0f;
  float height = 0.0f;
  float stepOffset = 0.0f;
  if (!ReadLength(fields, "radius", 0.5f, true, radius) ||
      !ReadLength(fields, "height", 2.0f, true, height) ||
      !ReadLength(fields, "stepOffset", 0.3f, true, stepOffset)) {
    return false;
  }
  const float slopeLimit = fields.Float("slopeLimit", 45.0f);
  // Both ends are allowed: 0 and 180 pass, while -1 and 181 are reported.
  if (slopeLimit < 0.0f || slopeLimit > 180.0f) {
    fields.Error("field 'slopeLimit' must be between 0 and 180 degrees, got " + std::to_string(slopeLimit));
    return false;
  }
  auto& controller = object.AddComponent<CharacterController>();
  controller.SetRadius(radius);
  controller.SetHeight(height);
  controller.SetStepOffset(stepOffset);
  controller.SetSlopeLimit(slopeLimit);
  // Only the center is read here, not isTrigger, which is why ReadColliderFields is not used for
  // controllers.
  controller.SetCenter(fields.GetVec3("center", Vec3(0.0f)));
  return true;
}

}  // namespace

// The strings are the component names that templates must use; renaming one breaks the templates
// that mention it.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register("SphereCollider", AddSphere);
  registry.Register("CapsuleCollider", AddCapsule);
  registry.Register("BoxCollider", AddBox);
  registry.Register("Rigidbody", AddRigidbody);
  registry.Register("CharacterController", AddController);
}

}  // namespace Engine
