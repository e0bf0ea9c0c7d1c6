#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"

namespace Engine {

/// A template or scene file parsed once and kept (shared by every instance made from it).
///
/// Template file: one object entry at the top.
///   { "name": "Monster", "tag": "Enemy", "layer": "Monster" (or 0..31), "active": true,
///     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
///     "components": [ { "type": "SphereCollider", "radius": 0.5 }, ... ],
///     "children": [ object entries ... ] }
/// Every key is optional. A missing name is the file's stem for the top and "GameObject" below;
/// a missing layer is the parent's. A child entry { "template": "Entities/Other.template", ... }
/// places that template's tree there; its other keys override the nested root (name, tag,
/// layer, active, transform) or add to it (components, children). Unknown keys are errors,
/// except at the top of a file, where the code that loads it may keep its own (a form's logic).
///
/// Scene file: { "name": "Main", "settings": { any JSON: fog, music... },
///               "objects": [ object entries ... ] }; every entry becomes a root of the scene.
class TemplateAsset {
 public:
  struct ParseResult {
    std::shared_ptr<const TemplateAsset> asset;  // null on failure
    std::string error;                           // "<path>: malformed JSON at line 3, column 7: ..."
  };
  /// Deeper nesting of JSON arrays and objects is refused (JsonNesting).
  static constexpr int MaxNesting = JsonNesting::MaxDepth;

  /// Parses `text`; the top must be a JSON object. No exception escapes.
  static ParseResult Parse(std::string path, std::string_view text);

  TemplateAsset(std::string path, nlohmann::json root);

  /// Asset path relative to the asset root, as used in messages and for caching.
  const std::string& GetPath() const { return m_Path; }
  const nlohmann::json& GetRoot() const { return m_Root; }
  /// File name without folders and extension ("Entities/Monster.template" -> "Monster").
  std::string_view GetStem() const;

 private:
  std::string m_Path;
  nlohmann::json m_Root;
};

}  // namespace Engine
