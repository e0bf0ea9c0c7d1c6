/*
 * Reads an effect's scale and its flag from a template and stores them on a new component.
 */
#include "game/Scene/ParticleScaler.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Zavrin {

bool ParticleScaler::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"particleScale", "alsoScaleGameobject"})) return false;
  float scale = 0.0f;
  if (!Rules::ReadFloat(fields, "particleScale", 1.0f, 0.0f, std::numeric_limits<float>::max(), scale))
    return false;
  auto& scaler = object.AddComponent<ParticleScaler>();
  // Start copies this value into prevScale, so it has to be set before Start runs for the two to
  // agree.
  scaler.particleScale = scale;
  scaler.alsoScaleGameobject = fields.Bool("alsoScaleGameobject", true);
  Rules::ApplyEnabled(scaler, fields);
  return true;
}

}  // namespace Zavrin
