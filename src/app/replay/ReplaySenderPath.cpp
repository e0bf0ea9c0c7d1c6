/*
 * Turns a widget's place in the object tree into text and finds a widget again from such text.
 * Writing climbs the parent links up to the root, reading walks down from it, and both count
 * same-named siblings in GetChildren order, so a changed child order can lead to another widget.
 * Names are escaped before separators are added and unescaped after the split, so a '/' inside a
 * name is not taken for structure.
 */
#include "app/replay/ReplaySenderPath.h"

#include <charconv>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Zavrin::App {

namespace {

std::string EscapeSegment(std::string_view name) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // '%' is escaped too, or a name holding the plain text "%2F" would be read back as "/".
    if (c == '/' || c == '#' || c == '%') {
      out += '%';
      out += Digits[static_cast<unsigned char>(c) >> 4];
      out += Digits[static_cast<unsigned char>(c) & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> UnescapeSegment(std::string_view segment) {
  std::string out;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '%') {
      out += segment[i];
      continue;
    }
    if (i + 2 >= segment.size()) return std::nullopt;
    unsigned value = 0;
    const char* first = segment.data() + i + 1;
    auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
    // For "%2G" from_chars succeeds with 2 and stops early; only the pointer shows the bad digit.
    if (ec != std::errc{} || ptr != first + 2) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

}  // namespace

std::optional<std::string> ObjectPathUnder(const Engine::Object& root, const Engine::Object& object) {
  if (&object == &root) return std::string(".");
  std::vector<std::string> segments;
  for (const Engine::Transform* at = &object.GetTransform(); at != &root.GetTransform();
       at = at->GetParent()) {
    const Engine::Transform* parent = at->GetParent();
    // The climb reached the top of the tree without meeting the root.
    if (parent == nullptr) return std::nullopt;
    const std::string& name = at->GetObject().GetName();
    int index = 0;
    for (const Engine::Transform* sibling : parent->GetChildren()) {
      if (sibling == at) break;
      if (sibling->GetObject().GetName() == name) ++index;
    }
    segments.push_back(EscapeSegment(name) + (index > 0 ? "#" + std::to_string(index) : std::string()));
  }
  std::string path;
  // Segments were gathered from the object upward, so they are joined in reverse.
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += *it;
  }
  return path;
}

Engine::Object* FindObjectAtPath(Engine::Object& root, std::string_view path) {
  if (path == ".") return &root;
  if (path.empty()) return nullptr;
  Engine::Transform* at = &root.GetTransform();
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    int index = 0;
    if (const std::size_t hash = segment.find('#'); hash != std::string_view::npos) {
      const std::string_view digits = segment.substr(hash + 1);
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // "#0" is refused, as the writer leaves out the index of a first match.
      if (ec != std::errc{} || ptr != digits.data() + digits.size() || index < 1) return nullptr;
      segment = segment.substr(0, hash);
    }
    const std::optional<std::string> name = UnescapeSegment(segment);
    if (!name) return nullptr;
    Engine::Transform* found = nullptr;
    for (Engine::Transform* child : at->GetChildren()) {
      // The index drops only on a name match: from 2, two matches are passed and the third is
      // taken.
      if (child->GetObject().GetName() == *name && index-- == 0) {
        found = child;
        break;
      }
    }
    if (found == nullptr) return nullptr;
    at = found;
  }
  return &at->GetObject();
}

}  // namespace Zavrin::App
