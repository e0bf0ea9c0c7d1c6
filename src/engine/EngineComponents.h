#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers the template component types of every engine module on `registry`.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
