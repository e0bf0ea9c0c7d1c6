#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::SettingText {

/// One "key": value pair of a settings file, the value still as JSON text.
struct Entry {
  std::string key;
  std::string_view value;
};

/// The pairs of the one JSON object `text` holds, in file order, each value left unparsed, so
/// that one value JSON can not hold (1e309, NaN, a value nested too deep) costs only its own
/// key and not the whole file. Nullopt when the text is not one object of pairs. One pass, no
/// recursion; the values point into `text`.
std::optional<std::vector<Entry>> SplitObject(std::string_view text);

}  // namespace Framework::SettingText
