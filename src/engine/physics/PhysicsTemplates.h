#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers "SphereCollider", "CapsuleCollider", "BoxCollider", "Rigidbody" and
/// "CharacterController" with fields named after their members.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
