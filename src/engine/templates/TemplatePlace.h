#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Where an entry sits, for messages: the file, the JSON pointer inside it ("" for the top),
/// and for a nested template the chain of files that included it.
struct TemplatePlace {
  std::string_view file;
  std::string_view pointer;
  std::string_view includedFrom;  // " (included from A.template: /children/0)..." or empty

  /// "<file>: <pointer> <qualifier>: <message><includedFrom>", leaving out empty parts, e.g.
  /// "Entities/Player.template: /children/0/components/1 (SphereCollider) field 'radius': expected a number".
  std::string Describe(std::string_view qualifier, std::string_view message) const;
};

}  // namespace Engine
