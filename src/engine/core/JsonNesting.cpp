/*
 * Scans JSON text byte by byte without parsing it, tracking bracket depth and string state, and
 * reports where the depth first passes the limit.
 */
#include "engine/core/JsonNesting.h"

namespace Engine::JsonNesting {

std::optional<std::string> TooDeep(std::string_view text, int maxDepth) {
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
      if (++depth > maxDepth) {
        return "JSON nested deeper than " + std::to_string(maxDepth) + " levels at line " +
               std::to_string(line) + ", column " + std::to_string(column);
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace Engine::JsonNesting
