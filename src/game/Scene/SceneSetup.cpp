#include "game/Scene/SceneSetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/Scene/CameraFollow.h"

namespace Zavrin {

void RegisterSceneComponents(Engine::ComponentRegistry& registry) {
  registry.Register("CameraFollow", CameraFollow::AddFromTemplate);
}

}  // namespace Zavrin
