#pragma once

namespace Engine {
class ComponentRegistry;
class World;
}  // namespace Engine
namespace Framework {
class SoundManager;
}

namespace Zavrin {

/// The game's four sound groups: "Music", "Sound", "UISound", "TooltipSound"; the world's audio
/// sources (a scene's ambient loop) play among the world sounds of "Sound".
void AddSoundGroups(Framework::SoundManager& sound, Engine::World& world);
/// The sound scripts that scenes and templates name ("UnderWaterSound").
void RegisterSoundComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
