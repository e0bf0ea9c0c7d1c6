/*
 * Gives the physics tests a world with its physics system and short helpers that create an object,
 * place it, put it on a layer and attach a shape. Nothing moves until Steps advances the world or
 * a test moves something itself. TriggerLog turns trigger callbacks into strings, so a test can
 * compare whole sequences of events.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

/// A world with its physics and helpers to place a few shapes.
class PhysicsFixture : public ::testing::Test {
 protected:
  Object& Make(const std::string& name, const Vec3& position, std::string_view layer = "Default") {
    Object& o = world.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(Layers::NameToLayer(layer));
    return o;
  }
  SphereCollider& Sphere(const std::string& name, const Vec3& position, float radius,
                         std::string_view layer = "Default", bool trigger = false) {
    auto& c = Make(name, position, layer).AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetTrigger(trigger);
    return c;
  }
  // Boxes land on the Building layer unless told otherwise while spheres use Default, so a query
  // masked to Building finds the scenery but not the spheres.
  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size,
                   std::string_view layer = "Building") {
    auto& c = Make(name, position, layer).AddComponent<BoxCollider>();
    c.SetSize(size);
    return c;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(Time::FixedDeltaTime);
  }
  // Keeps the order of the input, so a comparison with several names depends on the order the
  // query returned.
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) names.push_back(c->GetObject().GetName());
    return names;
  }

  World world;
  // Initialised from the world, so it must stay declared after it.
  PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
};

/// Writes "<object>.enter:<other object>" and "<object>.exit:<other object>" into a shared log.
class TriggerLog : public Behaviour {
 public:
  // Holds only a reference: the log must outlive the object carrying this behaviour.
  explicit TriggerLog(std::vector<std::string>& log) : m_Log(log) {}
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, Collider& other) {
    m_Log.push_back(GetObject().GetName() + "." + what + ":" + other.GetObject().GetName());
  }
  std::vector<std::string>& m_Log;
};

}  // namespace Engine
