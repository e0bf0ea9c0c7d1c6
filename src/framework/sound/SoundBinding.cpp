/*
 * Hands out an object's shared alive flag, adding the marker component only when the object has
 * none yet.
 */
#include "framework/sound/SoundBinding.h"

#include "engine/core/Object.h"

namespace Framework {

std::shared_ptr<const bool> SoundBinding::Track(Engine::Object& object) {
  SoundBinding* binding = object.GetComponent<SoundBinding>();
  if (binding == nullptr) binding = &object.AddComponent<SoundBinding>();
  return binding->m_Alive;
}

}  // namespace Framework
