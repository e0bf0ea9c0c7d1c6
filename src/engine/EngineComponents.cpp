/*
 * Passes one registry through the registration function of each module in turn, template builtins
 * first, and keeps nothing itself; a module's component types reach the registry here only if its
 * function is called.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/AnimationTemplates.h"
#include "engine/audio/AudioTemplates.h"
#include "engine/physics/PhysicsTemplates.h"
#include "engine/render/RenderTemplates.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateBuiltins.h"
#include "engine/ui/UiTemplates.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterTemplateBuiltins(registry);
  RegisterPhysicsComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterRenderComponents(registry);
  RegisterAudioComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace Engine
