/*
 * Turns the fields of one JSON component entry into typed values for a component factory. The
 * typed getters hand a converter and an expectation text to Read or ReadList, which look the key
 * up through Find and give back the fallback, or an empty list, when there is nothing usable. A
 * value that does not convert goes through FieldError, which marks this reader and fails the
 * builder without throwing here, so control returns to the factory with a usable value. Object
 * references are queued on the builder instead of being looked up at once.
 */
#include "engine/templates/TemplateFieldReader.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateValues.h"

namespace Engine {

namespace {
// Raw returns a reference, so an absent field needs a null value that outlives the call.
const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}

std::optional<bool> ToBool(const nlohmann::json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

std::optional<std::string> ToString(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

// A converter handed on as an object, not as a function's address: the browser build's
// exception lowering (clang 14) mistypes a function address taken here, and the call through it
// then finds no function.
template <auto Function>
constexpr auto Call = [](const nlohmann::json& value) { return Function(value); };
}  // namespace

TemplateFieldReader::TemplateFieldReader(TemplateBuilder& builder, const TemplatePlace& place,
                                         std::string typeName, const nlohmann::json& entry, Object& root)
    : m_Builder(&builder), m_Place(place), m_TypeName(std::move(typeName)), m_Entry(entry), m_Root(&root) {}

// An entry that is not an object counts as having no fields, so its reads fall back without an
// error. The result points into the entry's own JSON, which must outlive its use.
const nlohmann::json* TemplateFieldReader::Find(std::string_view key) const {
  if (!m_Entry.is_object()) return nullptr;
  const auto it = m_Entry.find(key);
  if (it == m_Entry.end() || it->is_null()) return nullptr;
  return &*it;
}

void TemplateFieldReader::FieldError(std::string_view key, std::string_view message) const {
  m_HasError = true;
  const std::string qualifier = "(" + m_TypeName + ") field '" + std::string(key) + "'";
  m_Builder->Fail(m_Place.Describe(qualifier, message));
}

void TemplateFieldReader::Error(std::string_view message) const {
  m_HasError = true;
  m_Builder->Fail(m_Place.Describe("(" + m_TypeName + ")", message));
}

template <class T, class Convert>
T TemplateFieldReader::Read(std::string_view key, const T& fallback, Convert convert,
                            std::string_view expected) const {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return fallback;
  std::optional<T> converted = convert(*value);
  if (!converted) {
    FieldError(key, expected);
    return fallback;
  }
  return std::move(*converted);
}

template <class T, class Convert>
std::vector<T> TemplateFieldReader::ReadList(std::string_view key, Convert convert,
                                             std::string_view expected) const {
  // One bad item discards the whole list: [1, "a", 3] read as floats reports a single error and
  // returns an empty list, not [1] or [1, 3].
  std::vector<T> list;
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return list;
  if (!value->is_array()) {
    FieldError(key, expected);
    return list;
  }
  list.reserve(value->size());
  for (const nlohmann::json& item : *value) {
    std::optional<T> converted = convert(item);
    if (!converted) {
      FieldError(key, expected);
      return {};
    }
    list.push_back(std::move(*converted));
  }
  return list;
}

// A field of the wrong shape still counts as present, since nothing is converted here.
bool TemplateFieldReader::Has(std::string_view key) const { return Find(key) != nullptr; }

bool TemplateFieldReader::Bool(std::string_view key, bool fallback) const {
  return Read(key, fallback, ToBool, "expected true or false");
}

int TemplateFieldReader::Int(std::string_view key, int fallback) const {
  return Read(key, fallback, Call<TemplateValues::ToInt>, "expected an integer");
}

float TemplateFieldReader::Float(std::string_view key, float fallback) const {
  return Read(key, fallback, Call<TemplateValues::ToFloat>, "expected a number");
}

std::string TemplateFieldReader::String(std::string_view key, std::string_view fallback) const {
  // Read deduces its result type from the fallback, so the view is made a std::string first;
  // otherwise T would be a string_view.
  return Read(key, std::string(fallback), ToString, "expected a string");
}

Vec2 TemplateFieldReader::GetVec2(std::string_view key, const Vec2& fallback) const {
  return Read(key, fallback, Call<TemplateValues::ToVec2>, "expected [x, y]");
}

Vec3 TemplateFieldReader::GetVec3(std::string_view key, const Vec3& fallback) const {
  return Read(key, fallback, Call<TemplateValues::ToVec3>, "expected [x, y, z]");
}

Vec4 TemplateFieldReader::Color(std::string_view key, const Vec4& fallback) const {
  return Read(key, fallback, Call<TemplateValues::ToColor>,
              "expected a color (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
}

std::vector<std::string> TemplateFieldReader::StringList(std::string_view key) const {
  return ReadList<std::string>(key, ToString, "expected a list of strings");
}

std::vector<float> TemplateFieldReader::FloatList(std::string_view key) const {
  return ReadList<float>(key, Call<TemplateValues::ToFloat>, "expected a list of numbers");
}

const nlohmann::json& TemplateFieldReader::Raw(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  return value == nullptr ? Null() : *value;
}

std::optional<std::string> TemplateFieldReader::ReadAsset(std::string_view path) const {
  std::string reason;
  std::optional<std::string> text = m_Builder->ReadAsset(path, &reason);
  // The failure is reported against the component as a whole, as no field name is known here, and
  // the empty optional still reaches the factory.
  if (!text) Error("can not read '" + std::string(path) + "': " + reason);
  return text;
}

void TemplateFieldReader::ResolveLater(std::string path, std::function<void(Transform*)> use) const {
  // The message is composed now, while the place and type name are at hand. It must also come
  // before the next line, which moves `path` away.
  std::string missing = m_Place.Describe("(" + m_TypeName + ")", "no object at path '" + path + "'");
  m_Builder->AddReference(*m_Root, std::move(path), std::move(use), std::move(missing));
}

}  // namespace Engine
