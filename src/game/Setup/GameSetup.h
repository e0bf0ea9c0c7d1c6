#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Object;
}
namespace Framework {
class FrameworkHost;
}

namespace Zavrin {

/// Puts the game onto a framework: everything the data files name is registered, the groups
/// the tables name exist, and the entry object starts the procedure chain at the launch.
namespace GameSetup {

/// The entry template: the GameEntry object with the game's own components as children.
inline constexpr std::string_view EntryTemplateAsset = "Assets/GameMain/GameEntry.template";

/// Row types, template components, form logics, UI groups, sound groups and procedures.
/// Once per host, before anything is loaded.
void Register(Framework::FrameworkHost& host);

/// Builds the entry object outside every scene (it survives scene changes), starts it, and
/// enters the launch procedure. nullptr, with the reason in `error`, when the entry template
/// can not be built; the procedures are then not started.
Engine::Object* Launch(Framework::FrameworkHost& host, std::string* error = nullptr,
                       std::string_view entryTemplate = EntryTemplateAsset);

}  // namespace GameSetup

}  // namespace Zavrin
