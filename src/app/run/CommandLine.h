#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zavrin::App {

/// A window size in pixels.
struct WindowSize {
  int width = 1280;
  int height = 720;
  bool operator==(const WindowSize&) const = default;
};

/// What the command line asked for. Empty optionals mean "not given".
struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;       // stop after this much game time
  std::uint64_t seed = 1;
  std::optional<std::string> assetsDir;
  std::optional<std::string> logFile;
  std::optional<std::string> settingsFile;    // default: the user's configuration folder
  std::optional<std::string> scriptFile;      // actions played between frames
  std::optional<std::string> summaryFile;     // JSON written at exit
  std::optional<WindowSize> window;           // desktop window size; default 1280 x 720
  bool fullscreen = false;                    // the desktop window starts borderless full screen
  std::optional<std::string> screenshotFile;  // PNG of the last frame (--frames) of a desktop run
  std::vector<WindowSize> screenshotSizes;    // ... and of that frame at these window sizes too
  std::optional<double> adDelay;              // real seconds a simulated rewarded video plays
  bool bot = false;                           // the game plays itself
  bool botReturn = false;                 // the bot goes back to the menu at a game over instead of reviving
  std::optional<int> botReturnEvery;      // ... at every K-th game over, reviving at the others
  bool monkey = false;                    // the bot presses every control at random (input abuse)
  std::optional<std::string> recordFile;  // write the seed and every input of the run
  std::optional<std::string> replayFile;  // play back the inputs of a recorded run
  std::optional<std::int64_t> stateHashEvery;  // print a hash of the game state every N frames
  std::optional<std::int64_t> memoryEvery;     // log resident and peak memory every N frames
  bool bench = false;                          // report frames per second and draw calls per frame at exit
  bool fast = false;  // headless without limits: step as fast as possible instead of at real time
};

/// How long a simulated rewarded video plays before it pays out: --ad-delay, else a short
/// while in the window (the player sees the wait) and none in a headless run.
inline constexpr double WindowAdDelaySeconds = 1.5;
double AdDelaySeconds(const Options& options, bool window);

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
  bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The --help text.
std::string UsageText();

/// Whether `name` ("--bot") is an option that takes no value (a switch); false for the others
/// and for a name that is no option.
bool IsSwitchOption(const std::string& name);

}  // namespace Zavrin::App
