/*
 * Parses template text into an immutable shared asset or an error prefixed with its path, checking
 * nesting depth, then syntax, then that the top is an object.
 */
#include "engine/templates/TemplateAsset.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/JsonNesting.h"

namespace Engine {

namespace {

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "line 1, column 2:
// ..."
std::string Reason(const std::string& what) {
  const std::size_t at = what.find(" at line ");
  if (at != std::string::npos) return what.substr(at + 1);
  const std::size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

TemplateAsset::ParseResult TemplateAsset::Parse(std::string path, std::string_view text) {
  ParseResult result;
  // Checked on the raw text, before any JSON tree is built.
  if (std::optional<std::string> tooDeep = JsonNesting::TooDeep(text, MaxNesting)) {
    result.error = path + ": " + *tooDeep;
    return result;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    result.error = path + ": malformed JSON " + Reason(e.what());
    return result;
  } catch (const std::exception& e) {
    // Catches other failures, such as a number too large to store.
    result.error = path + ": malformed JSON: " + e.what();
    return result;
  }
  if (!root.is_object()) {
    result.error = path + ": expected a JSON object at the top";
    return result;
  }
  // `path` is moved last because the errors above need it.
  result.asset = std::make_shared<const TemplateAsset>(std::move(path), std::move(root));
  return result;
}

TemplateAsset::TemplateAsset(std::string path, nlohmann::json root)
    : m_Path(std::move(path)), m_Root(std::move(root)) {}

// The view points into m_Path, so it must not outlive the asset. "Boss.v2.template" gives
// "Boss.v2"; ".template" stays whole.
std::string_view TemplateAsset::GetStem() const {
  std::string_view stem = m_Path;
  const std::size_t slash = stem.find_last_of("/\\");
  if (slash != std::string_view::npos) stem.remove_prefix(slash + 1);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  return stem;
}

}  // namespace Engine
