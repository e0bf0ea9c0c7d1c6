#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers "Animator" for templates:
///   {"type": "Animator", "controller": "Entities/Monster.controller", "speed": 1, "enabled": true}
/// "controller" is an asset path (parsed once per world) or an inline controller object;
/// "applyRootMotion" is accepted and kept, not simulated. Registers "Animation" too:
///   {"type": "Animation", "clips": [{"name": "Open", "length": 0.5, "loop": false}], "clip": "Open"}
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace Engine
