// libFuzzer target: the build information the game reads at launch (a JSON object with
// "GameVersion", "InternalVersion" and "CheckVersionUrl").
//
// What must hold for any input: no crash, no sanitizer report; the text is taken exactly when it
// is a JSON object whose three properties are each missing, null or of their type (a string, a
// whole number that fits in 32 bits, a string); what was taken is what the text says, and
// written back out it reads the same again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "game/Base/BuildInfo.h"

namespace {

using Fuzz::Require;
using Zavrin::BuildInfo;

// What the parse must make of one property: nullopt when the property makes the text unusable,
// otherwise the value (the default when it is missing or null).
std::optional<std::string> ExpectedString(const nlohmann::json& root, const char* name) {
  const auto it = root.find(name);
  if (it == root.end() || it->is_null()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<int> ExpectedInt(const nlohmann::json& root, const char* name) {
  const auto it = root.find(name);
  if (it == root.end() || it->is_null()) return 0;
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int>(value);
  }
  if (!it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<BuildInfo> info = BuildInfo::Parse(text);

  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Require(!info, "text that is not a JSON object was taken");
    return 0;
  }
  const std::optional<std::string> version = ExpectedString(root, "GameVersion");
  const std::optional<int> internal = ExpectedInt(root, "InternalVersion");
  const std::optional<std::string> url = ExpectedString(root, "CheckVersionUrl");
  if (!version || !internal || !url) {
    Require(!info, "a property of the wrong type was taken");
    return 0;
  }
  Require(info.has_value(), "a good object was refused");
  Require(info->GameVersion == *version, "the game version is not the text's");
  Require(info->InternalVersion == *internal, "the internal version is not the text's");
  Require(info->CheckVersionUrl == *url, "the address is not the text's");

  const nlohmann::json written = {{"GameVersion", info->GameVersion},
                                  {"InternalVersion", info->InternalVersion},
                                  {"CheckVersionUrl", info->CheckVersionUrl}};
  const std::optional<BuildInfo> again = BuildInfo::Parse(written.dump());
  Require(again && again->GameVersion == info->GameVersion &&
              again->InternalVersion == info->InternalVersion &&
              again->CheckVersionUrl == info->CheckVersionUrl,
          "the information written back reads differently");
  return 0;
}
