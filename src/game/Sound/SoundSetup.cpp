#include "game/Sound/SoundSetup.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/sound/SoundManager.h"
#include "game/Sound/UnderWaterSound.h"

namespace Zavrin {

void AddSoundGroups(Framework::SoundManager& sound, Engine::World& world) {
  // Music gets two agents so that a new piece can fade in while the old one fades out. Muting
  // and volumes are set at launch from the stored settings.
  sound.AddSoundGroup("Music", false, false, 1.0f, 2);
  sound.AddSoundGroup("Sound", false, false, 1.0f, 8);
  // A player hammering the attack, up and down buttons starts a click every few frames;
  // eight voices keep every press audible instead of dropping clicks.
  sound.AddSoundGroup("UISound", false, false, 1.0f, 8);
  sound.AddSoundGroup("TooltipSound", false, false, 1.0f, 2);
  // The scene's own sounds follow the world sounds' switch, as the underwater loop must.
  sound.SetWorld(&world, "Sound");
}

void RegisterSoundComponents(Engine::ComponentRegistry& registry) {
  registry.Register("UnderWaterSound", Engine::TemplateFieldRules::AddPlain<UnderWaterSound>);
}

}  // namespace Zavrin
