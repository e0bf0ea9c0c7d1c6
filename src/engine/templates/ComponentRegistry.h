#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace Engine {

class Object;
class Transform;

/// Typed access to the fields of one component entry of a template. Every read that finds
/// a field of the wrong type records an error naming the file and the place
/// ("Entities/Player.template: /children/0/components/1 (SphereCollider) field 'radius': ...")
/// and returns the fallback; the instantiation then fails as a whole.
class FieldReader {
 public:
  virtual ~FieldReader() = default;

  virtual bool Has(std::string_view key) const = 0;
  virtual bool Bool(std::string_view key, bool fallback) const = 0;
  virtual int Int(std::string_view key, int fallback) const = 0;
  virtual float Float(std::string_view key, float fallback) const = 0;
  virtual std::string String(std::string_view key, std::string_view fallback) const = 0;
  virtual Vec2 GetVec2(std::string_view key, const Vec2& fallback) const = 0;
  virtual Vec3 GetVec3(std::string_view key, const Vec3& fallback) const = 0;
  /// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components 0..1.
  virtual Vec4 Color(std::string_view key, const Vec4& fallback) const = 0;
  virtual std::vector<std::string> StringList(std::string_view key) const = 0;
  virtual std::vector<float> FloatList(std::string_view key) const = 0;
  /// The raw JSON of a field (null when absent), for nested structures.
  virtual const nlohmann::json& Raw(std::string_view key) const = 0;
  /// The whole component entry.
  virtual const nlohmann::json& Entry() const = 0;

  /// Text of another asset named by a field (an animator controller, a nested template),
  /// read through the loader the instantiation was given; nullopt (and an error recorded
  /// here) when it can not be read. Paths are relative to the asset root.
  virtual std::optional<std::string> ReadAsset(std::string_view path) const = 0;

  /// Records an error at this component's place; the instantiation fails.
  virtual void Error(std::string_view message) const = 0;
  /// Resolves an object path relative to the template root ("Model/Head"; "" is the root)
  /// once the whole tree is built, then calls `use` with it (nullptr and an error when the
  /// path names nothing). For fields that point at other objects of the same template.
  virtual void ResolveLater(std::string path, std::function<void(Transform*)> use) const = 0;
};

/// Maps the "type" names of template component entries to the code that adds them.
/// Each engine module registers its own types (Register<Module>Components); the framework
/// and the game register theirs on the same registry.
class ComponentRegistry {
 public:
  /// Adds the component (and reads its fields) to `object`; returns false after reporting
  /// an error through `fields`.
  using Factory = std::function<bool(Object& object, const FieldReader& fields)>;

  void Register(std::string typeName, Factory factory);
  const Factory* Find(std::string_view typeName) const;
  bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }
  std::vector<std::string> TypeNames() const;  // sorted

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Factory, Hash, std::equal_to<>> m_Factories;
};

}  // namespace Engine
