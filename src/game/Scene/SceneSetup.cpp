/*
 * Connects the type names written in templates with the functions that build the components. Each
 * function receives the object and a field reader, checks the fields and adds its behaviour,
 * returning false when it refuses them.
 */
#include "game/Scene/SceneSetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "game/Scene/CamSlowMotionDelay.h"
#include "game/Scene/CameraFollow.h"
#include "game/Scene/HomeDoorAnimation.h"
#include "game/Scene/MainTextureOffset.h"
#include "game/Scene/OcclusionHelper.h"
#include "game/Scene/OcclusionItem.h"
#include "game/Scene/ParticleScaler.h"
#include "game/Scene/ShaderSaver.h"
#include "game/Scene/WeaponPoint.h"

namespace Zavrin {

void RegisterSceneComponents(Engine::ComponentRegistry& registry) {
  // The string is the key a template gives as its "type", so renaming one breaks the assets that
  // use it.
  registry.Register("CameraFollow", CameraFollow::AddFromTemplate);
  registry.Register("OcclusionHelper", OcclusionHelper::AddFromTemplate);
  registry.Register("OcclusionItem", OcclusionItem::AddFromTemplate);
  registry.Register("HomeDoorAnimation", HomeDoorAnimation::AddFromTemplate);
  registry.Register("MainTextureOffset", MainTextureOffset::AddFromTemplate);
  registry.Register("CamSlowMotionDelay", CamSlowMotionDelay::AddFromTemplate);
  registry.Register("ShaderSaver", ShaderSaver::AddFromTemplate);
  registry.Register("ParticleScaler", ParticleScaler::AddFromTemplate);
  // WeaponPoint goes through the shared AddPlain helper instead of a reader of its own.
  registry.Register("WeaponPoint", Engine::TemplateFieldRules::AddPlain<WeaponPoint>);
}

}  // namespace Zavrin
