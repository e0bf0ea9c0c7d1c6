#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers "MeshRenderer", "SkinnedMeshRenderer", "Camera", "Light", "ParticleSystem" and
/// "ShadowProjector" with fields named after their members, e.g.
/// { "type": "MeshRenderer", "mesh": "capsule", "material": { "color": "#7a3bd1" } } or
/// { "type": "Camera", "cullingMask": ["Default", "Map"], "targetTexture": [256, 256] }.
/// Every type takes "enabled"; unknown fields and values out of range fail the instantiation.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
