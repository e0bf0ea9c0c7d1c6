#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplatePlace.h"

namespace Engine {

class TemplateBuilder;

/// The fields of one component entry while its factory runs. Lives only for that call.
/// Absent and null fields give the fallback quietly; a field of the wrong shape gives the
/// fallback and fails the instantiation with a message naming file, place, type and field.
class TemplateFieldReader final : public FieldReader {
 public:
  /// `root` is the top object of the file the entry comes from: references resolve under it.
  TemplateFieldReader(TemplateBuilder& builder, const TemplatePlace& place, std::string typeName,
                      const nlohmann::json& entry, Object& root);

  bool Has(std::string_view key) const override;
  bool Bool(std::string_view key, bool fallback) const override;
  int Int(std::string_view key, int fallback) const override;
  float Float(std::string_view key, float fallback) const override;
  std::string String(std::string_view key, std::string_view fallback) const override;
  Vec2 GetVec2(std::string_view key, const Vec2& fallback) const override;
  Vec3 GetVec3(std::string_view key, const Vec3& fallback) const override;
  Vec4 Color(std::string_view key, const Vec4& fallback) const override;
  std::vector<std::string> StringList(std::string_view key) const override;
  std::vector<float> FloatList(std::string_view key) const override;
  const nlohmann::json& Raw(std::string_view key) const override;
  const nlohmann::json& Entry() const override { return m_Entry; }
  std::optional<std::string> ReadAsset(std::string_view path) const override;
  void Error(std::string_view message) const override;
  void ResolveLater(std::string path, std::function<void(Transform*)> use) const override;

  /// True once this entry recorded an error (the factory's own or a field's).
  bool HasError() const { return m_HasError; }

 private:
  /// The field's value, or nullptr when absent or null.
  const nlohmann::json* Find(std::string_view key) const;
  void FieldError(std::string_view key, std::string_view message) const;
  template <class T, class Convert>
  T Read(std::string_view key, const T& fallback, Convert convert, std::string_view expected) const;
  template <class T, class Convert>
  std::vector<T> ReadList(std::string_view key, Convert convert, std::string_view expected) const;

  TemplateBuilder* m_Builder;
  TemplatePlace m_Place;
  std::string m_TypeName;
  const nlohmann::json& m_Entry;
  Object* m_Root;
  mutable bool m_HasError = false;
};

}  // namespace Engine
