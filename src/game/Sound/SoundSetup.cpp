#include "game/Sound/SoundSetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "framework/sound/SoundManager.h"

namespace Zavrin {

void AddSoundGroups(Framework::SoundManager& /*sound*/) {}

void RegisterSoundComponents(Engine::ComponentRegistry& /*registry*/) {}

}  // namespace Zavrin
