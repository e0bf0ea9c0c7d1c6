/*
 * Registers a factory that attaches a Marker carrying a copy of its entry's custom values.
 */
#include "engine/templates/TemplateBuiltins.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Marker.h"

namespace Engine {

void RegisterTemplateBuiltins(ComponentRegistry& registry) {
  registry.Register("Marker", [](Object& object, const FieldReader& fields) {
    nlohmann::json values = fields.Entry();
    // Both keys are consumed elsewhere, so the marker keeps only the remaining ones.
    values.erase("type");
    values.erase("name");
    object.AddComponent<Marker>(fields.String("name", ""), std::move(values));
    return true;
  });
}

}  // namespace Engine
