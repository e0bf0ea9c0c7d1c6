#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers the component types that belong to the template format itself: "Marker".
void RegisterTemplateBuiltins(ComponentRegistry& registry);

}  // namespace Engine
