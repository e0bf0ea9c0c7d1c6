#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Zavrin::App {

/// Clicks the push button or flips the toggle on the first active object named `name` whose
/// widget can be operated now, as a click of a finger would. Returns whether one was found.
bool ClickControl(Engine::World& world, std::string_view name);

}  // namespace Zavrin::App
