#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Framework {

/// Builds the object tree of a template asset (an entity, a form's layout) under `parent`;
/// nullptr, with the reason in `error`, when the text does not make a tree. Nothing of a
/// failed build may stay. The entity and UI-form managers build their instances through one.
using TemplateInstantiator = std::function<Engine::Object*(std::string_view assetName, std::string_view text,
                                                           Engine::Object& parent, std::string* error)>;

}  // namespace Framework
