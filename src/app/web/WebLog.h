#pragma once

namespace Zavrin::Web {

/// Sends the game's log to the browser's console, each line "[level] message" at the console
/// level of its own (info, warn, error), so the page's log reads like the program's stderr.
void LogToConsole();

}  // namespace Zavrin::Web
