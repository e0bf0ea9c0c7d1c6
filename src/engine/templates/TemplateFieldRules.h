#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Component;
class FieldReader;

/// Stricter reads for component factories, shared by the component registrations of every module. A
/// misspelt field ("onclick") would otherwise be dropped without a word and a button would
/// silently lose its operation, so unknown fields fail the instantiation. Every function
/// reports through `fields` (naming the file, place, type and field) and returns false.
namespace TemplateFieldRules {

/// Fails on any key of the entry other than "type", "enabled" and `known`.
bool CheckKnown(const FieldReader& fields, std::initializer_list<std::string_view> known);
/// Reads the "enabled" field every component type takes (absent: left as it is).
void ApplyEnabled(Component& component, const FieldReader& fields);
/// The factory of a component without fields of its own (only "enabled").
template <class T>
bool AddPlain(Object& object, const FieldReader& fields) {
  if (!CheckKnown(fields, {})) return false;
  ApplyEnabled(object.AddComponent<T>(), fields);
  return true;
}
/// The first key of a nested JSON object that is not in `known`; nullopt when all are known
/// (or the value is not an object).
std::optional<std::string> FindUnknownKey(const nlohmann::json& object,
                                          std::initializer_list<std::string_view> known);

/// A number in [min, max] (absent: `fallback`); ±std::numeric_limits<float>::max() leave that side open.
bool ReadFloat(const FieldReader& fields, std::string_view key, float fallback, float min, float max,
               float& out);
/// An integer in [min, max] (absent: `fallback`).
bool ReadInt(const FieldReader& fields, std::string_view key, int fallback, int min, int max, int& out);
/// Four numbers [x, y, z, w] (absent: `fallback`).
bool ReadVec4(const FieldReader& fields, std::string_view key, const Vec4& fallback, Vec4& out);
/// One of `names` by its text; `out` is its index (absent: `fallback`).
bool ReadEnum(const FieldReader& fields, std::string_view key, std::initializer_list<std::string_view> names,
              int fallback, int& out);

}  // namespace TemplateFieldRules

}  // namespace Engine
