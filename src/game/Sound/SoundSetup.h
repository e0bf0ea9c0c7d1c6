#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Framework {
class SoundManager;
}

namespace Zavrin {

/// The game's four sound groups: "Music", "Sound", "UISound", "TooltipSound".
void AddSoundGroups(Framework::SoundManager& sound);
/// The sound scripts that scenes and templates name ("UnderWaterSound").
void RegisterSoundComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
