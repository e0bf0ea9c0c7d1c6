/*
 * Turns template or scene text into an immutable shared asset, or into an error message that
 * starts with the path. Parse scans the raw text for excessive nesting, then runs the JSON parser,
 * then checks the top value, so an asset made by Parse has an object as its root. Each failure
 * returns with asset still null and error filled.
 */
#include "engine/templates/TemplateAsset.h"

#include <optional>
#include <string>
#include <utility>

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

// Where the text first opens more than MaxNesting arrays and objects, or nullopt. Strings are
// skipped, so brackets inside them do not count.
std::optional<std::string> TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  std::size_t line = 1;
  std::size_t column = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Level 512 still passes and the 513th open bracket is refused. The column was already
      // advanced, so it points at that bracket, counting from 1.
      if (++depth > TemplateAsset::MaxNesting) {
        return "JSON nested deeper than " + std::to_string(TemplateAsset::MaxNesting) + " levels at line " +
               std::to_string(line) + ", column " + std::to_string(column);
      }
    } else if (c == ']' || c == '}') {
      // Stray closers can take this below zero; the parser rejects such text afterwards.
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

TemplateAsset::ParseResult TemplateAsset::Parse(std::string path, std::string_view text) {
  ParseResult result;
  if (std::optional<std::string> tooDeep = TooDeep(text)) {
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
    result.error = path + ": malformed JSON: " + e.what();
    return result;
  }
  if (!root.is_object()) {
    result.error = path + ": expected a JSON object at the top";
    return result;
  }
  result.asset = std::make_shared<const TemplateAsset>(std::move(path), std::move(root));
  return result;
}

TemplateAsset::TemplateAsset(std::string path, nlohmann::json root)
    : m_Path(std::move(path)), m_Root(std::move(root)) {}

// The view points into m_Path, so it must not outlive the asset. Only the last extension goes
// ("a.b.c" gives "a.b"), and a leading dot stays part of the name (".cfg" stays ".cfg").
std::string_view TemplateAsset::GetStem() const {
  std::string_view stem = m_Path;
  const std::size_t slash = stem.find_last_of("/\\");
  if (slash != std::string_view::npos) stem.remove_prefix(slash + 1);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  return stem;
}

}  // namespace Engine
