#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::JsonNesting {

/// Deeper nesting of JSON arrays and objects is refused wherever the game reads JSON. Parsing
/// copes with any depth, but copying, comparing or walking a value recurses once per level, and
/// a hostile file nested a hundred thousand levels deep would overflow the stack of whoever
/// does. Object trees need about two levels per object (an entry and its "children" list), well
/// inside this.
inline constexpr int MaxDepth = 512;

/// Where `text` first opens more than `maxDepth` arrays and objects: "JSON nested deeper than
/// 512 levels at line 3, column 7"; nullopt when it never does. One pass over the text, no
/// recursion; brackets inside strings do not count.
std::optional<std::string> TooDeep(std::string_view text, int maxDepth = MaxDepth);

}  // namespace Engine::JsonNesting
