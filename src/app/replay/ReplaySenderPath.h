#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Zavrin::App {

/// Where a widget sits under its form, as a replay names it: the names from the form's root
/// down to it, joined by '/', each with "#k" when it is the (k+1)-th child of that name (the
/// third of six "LevelBtn" is "LevelBtn#2"); "." is the root itself. '/', '#' and '%' in a name
/// are written %XX. Nullopt when `object` is not under `root`.
std::optional<std::string> ObjectPathUnder(const Engine::Object& root, const Engine::Object& object);
/// The object at that path under `root`, or nullptr.
Engine::Object* FindObjectAtPath(Engine::Object& root, std::string_view path);

}  // namespace Zavrin::App
