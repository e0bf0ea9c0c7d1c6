/*
 * Finds the main camera of a world, makes sure it carries the slow motion behaviour and starts it.
 * The overload without a world checks that the game is ready, then hands its world to the other.
 */
#include "game/Scene/CamSlowMotionDelayUtility.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Scene/CamSlowMotionDelay.h"

namespace Zavrin {

CamSlowMotionDelay* CamSlowMotionDelayUtility::CamSlow(float delay) {
  if (!GameEntry::IsReady()) {
    Framework::Log::Warning("Slow motion: the game is not running.");
    return nullptr;
  }
  return CamSlow(GameEntry::World(), delay);
}

CamSlowMotionDelay* CamSlowMotionDelayUtility::CamSlow(Engine::World& world, float delay) {
  Engine::Camera* camera = Engine::Camera::GetMain(world);
  if (camera == nullptr) {
    Framework::Log::Warning("Slow motion: there is no main camera.");
    return nullptr;
  }
  Engine::Object& object = camera->GetObject();
  auto* slow = object.GetComponent<CamSlowMotionDelay>();
  // A behaviour added here slows to the default scale of 0.2, as no template has set another.
  if (slow == nullptr) slow = &object.AddComponent<CamSlowMotionDelay>();
  slow->StartSlowMotionDelay(delay);
  return slow;
}

}  // namespace Zavrin
