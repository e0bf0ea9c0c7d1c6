/*
 * Cuts a settings object into decoded keys and raw value slices in one forward pass, leaving the
 * values unjudged. The helpers share one cursor, m_At, and Run calls them in the order of the
 * grammar. When Run gives nullopt, SettingManager::Parse turns to the full JSON parser.
 */
#include "framework/setting/SettingText.h"

#include <nlohmann/json.hpp>

namespace Framework::SettingText {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Splitter {
 public:
  explicit Splitter(std::string_view text) : m_Text(text) {}

  std::optional<std::vector<Entry>> Run() {
    std::vector<Entry> entries;
    SkipSpace();
    if (!Take('{')) return std::nullopt;
    SkipSpace();
    if (Take('}')) return End(std::move(entries));
    for (;;) {
      SkipSpace();
      std::optional<std::string> key = Key();
      if (!key) return std::nullopt;
      SkipSpace();
      if (!Take(':')) return std::nullopt;
      SkipSpace();
      const std::size_t start = m_At;
      if (!SkipValue()) return std::nullopt;
      std::string_view value = m_Text.substr(start, m_At - start);
      while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
      if (value.empty()) return std::nullopt;
      entries.push_back(Entry{std::move(*key), value});
      // A comma must be followed by another key, so {"a":1,} fails in Key on the next round.
      if (Take(',')) continue;
      if (Take('}')) return End(std::move(entries));
      return std::nullopt;
    }
  }

 private:
  std::optional<std::vector<Entry>> End(std::vector<Entry> entries) {
    SkipSpace();
    if (m_At != m_Text.size()) return std::nullopt;
    return entries;
  }
  void SkipSpace() {
    while (m_At < m_Text.size() && IsSpace(m_Text[m_At])) ++m_At;
  }
  bool Take(char c) {
    if (m_At >= m_Text.size() || m_Text[m_At] != c) return false;
    ++m_At;
    return true;
  }
  // Past the closing quote of the string that starts here.
  bool SkipString() {
    if (!Take('"')) return false;
    while (m_At < m_Text.size()) {
      const char c = m_Text[m_At++];
      if (c == '\\') {
        // Steps over the escaped character, so \" does not end the string. A backslash as the last
        // character puts m_At past the size, which ends the loop as unclosed.
        ++m_At;
      } else if (c == '"') {
        return true;
      }
    }
    return false;
  }
  std::optional<std::string> Key() {
    const std::size_t start = m_At;
    if (!SkipString()) return std::nullopt;
    const nlohmann::json key = nlohmann::json::parse(m_Text.substr(start, m_At - start), nullptr, false);
    if (!key.is_string()) return std::nullopt;
    return key.get<std::string>();
  }
  // Up to the ',' or '}' that ends the value; brackets are only counted, the value's own
  // parse checks them.
  bool SkipValue() {
    long depth = 0;
    while (m_At < m_Text.size()) {
      const char c = m_Text[m_At];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      // Tested before depth changes, and the ending character is left for Run to take. In
      // {"a":[1,2],"b":3} the comma inside the list is met at depth 1 and passed; the one after
      // it, at depth 0, ends the value.
      if (depth == 0 && (c == ',' || c == '}')) return true;
      if (c == '[' || c == '{') ++depth;
      if (c == ']' || c == '}') --depth;
      if (depth < 0) return false;
      ++m_At;
    }
    return false;
  }

  std::string_view m_Text;
  std::size_t m_At = 0;
};

}  // namespace

std::optional<std::vector<Entry>> SplitObject(std::string_view text) { return Splitter(text).Run(); }

}  // namespace Framework::SettingText
