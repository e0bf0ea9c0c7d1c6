#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers "AudioSource" with fields named after its settings, e.g.
/// { "type": "AudioSource", "clip": "Sounds/swim.ogg", "loop": true, "volume": 0.5 }. It takes
/// "enabled"; unknown fields and values out of range fail the instantiation.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace Engine
