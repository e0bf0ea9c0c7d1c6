#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace Engine {
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// The scale an effect asset was authored for. It only remembers it at start (`prevScale`), so
/// a later change can be told apart; the effect is not rescaled at run time.
///
/// Template: { "type": "ParticleScaler", "particleScale": 1, "alsoScaleGameobject": true }
class ParticleScaler : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ParticleScaler"; }

  float particleScale = 1.0f;
  bool alsoScaleGameobject = true;
  float prevScale = 0.0f;

  void Start() override { prevScale = particleScale; }

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);
};

}  // namespace Zavrin
