#include "app/run/CommandLine.h"

#include <cmath>
#include <string_view>

#include "engine/core/NumberText.h"

namespace Zavrin::App {

namespace {

using Engine::ParseNumber;

// "1280x720": both sides whole numbers of pixels within what a window can be.
bool ParseWindowSize(std::string_view text, WindowSize& out) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int width = 0;
  int height = 0;
  if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
  constexpr int MaxSide = 16384;
  if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) return false;
  out = {width, height};
  return true;
}

}  // namespace

std::string UsageText() {
  return "Usage: zavrin [options]\n"
         "  --headless         run without a window (tests, bots, benchmarks); without a frame or\n"
         "                     time limit, a bot, a monkey, a script or a replay it steps at real time\n"
         "  --fast             headless: step as fast as possible, also without any of those\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of game time\n"
         "  --seed N           seed of the random generator (default 1)\n"
         "  --assets DIR       asset root (default: the Assets folder next to the program or in the source "
         "tree)\n"
         "  --settings FILE    settings file (default: $XDG_CONFIG_HOME/zavrin/settings.json)\n"
         "  --log FILE         also write the log to FILE\n"
         "  --script FILE      play the actions of FILE between frames (wait-form, call, axes, native,\n"
         "                     wait, wait-frames, wait-procedure, timeout, quit; see the README)\n"
         "  --summary FILE     write a JSON summary at exit (procedure, open forms, data nodes,\n"
         "                     settings, frames, game time, the player, entities per group and the\n"
         "                     game counts)\n"
         "  --window WxH       size of the desktop window in pixels (default 1280x720)\n"
         "  --screenshot FILE  write a PNG of the window after the last frame (needs --frames N and a\n"
         "                     window) and exit; the layouts of the open forms are checked (a control\n"
         "                     or text cut off, overlapping another or too small is an error, exit 1)\n"
         "  --screenshot-sizes WxH,WxH...  with --screenshot: the same frame again at each of these\n"
         "                     window sizes, each size added to the file name (menu-854x480.png)\n"
         "  --bot              the game plays itself: starts a game from the menu, hunts, eats, takes\n"
         "                     wives, flees monsters, and revives at a game over\n"
         "  --bot-return       with --bot: go back to the menu at a game over instead of reviving\n"
         "  --bot-return-every K  with --bot: go back to the menu at every K-th game over and revive\n"
         "                     at the others\n"
         "  --ad-delay S       seconds a simulated rewarded video plays before it pays out (default 1.5\n"
         "                     in the window, 0 headless)\n"
         "  --monkey           the bot presses every control at random, many a frame, and opens and\n"
         "                     closes forms (input abuse); never the menu's exit; one seed, one run.\n"
         "                     With --bot or --monkey the game state is checked after every step: a\n"
         "                     value out of its range is an error line and the run exits with code 4\n"
         "  --record FILE      write the seed and every input of the run to FILE\n"
         "  --replay FILE      play back the inputs of a run recorded with --record, with its seed,\n"
         "                     screen and ad delay; without --frames or --seconds it stops at the\n"
         "                     recorded last frame\n"
         "  --state-hash N     print 'state-hash frame=F <16 hex digits>' every N frames: the same\n"
         "                     replay gives the same lines in every build, headless or in the window\n"
         "  --memory-every N   log resident and peak memory every N frames, and list the readings\n"
         "                     in the summary\n"
         "  --bench            report frames per second and draw calls per frame at exit\n"
         "  --help             show this text\n";
}

double AdDelaySeconds(const Options& options, bool window) {
  return options.adDelay.value_or(window ? WindowAdDelaySeconds : 0.0);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string_view name) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = "Option " + std::string(name) + " needs a value.";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--bot") {
      o.bot = true;
    } else if (arg == "--bot-return") {
      o.botReturn = true;
    } else if (arg == "--bot-return-every") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      int every = 0;
      if (!ParseNumber(*v, every) || every < 1) {
        result.error =
            "Option --bot-return-every needs a whole number of game overs (1 or more), not '" + *v + "'.";
        return result;
      }
      o.botReturnEvery = every;
    } else if (arg == "--monkey") {
      o.monkey = true;
    } else if (arg == "--bench") {
      o.bench = true;
    } else if (arg == "--fast") {
      o.fast = true;
    } else if (arg == "--record" || arg == "--replay") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      if (v->empty()) {
        result.error = "Option " + arg + " needs a file name.";
        return result;
      }
      (arg == "--record" ? o.recordFile : o.replayFile) = *v;
    } else if (arg == "--state-hash" || arg == "--memory-every") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      std::int64_t every = 0;
      if (!ParseNumber(*v, every) || every < 1) {
        result.error = "Option " + arg + " needs a whole number of frames (1 or more), not '" + *v + "'.";
        return result;
      }
      (arg == "--state-hash" ? o.stateHashEvery : o.memoryEvery) = every;
    } else if (arg == "--frames") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      std::int64_t frames = 0;
      if (!ParseNumber(*v, frames) || frames < 0) {
        result.error = "Option --frames needs a whole number of frames, not '" + *v + "'.";
        return result;
      }
      o.frames = frames;
    } else if (arg == "--seconds") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      double seconds = 0;
      if (!ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0) {
        result.error = "Option --seconds needs a number of seconds, not '" + *v + "'.";
        return result;
      }
      o.seconds = seconds;
    } else if (arg == "--seed") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      if (!ParseNumber(*v, o.seed)) {
        result.error = "Option --seed needs a whole non-negative number, not '" + *v + "'.";
        return result;
      }
    } else if (arg == "--assets") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      o.assetsDir = *v;
    } else if (arg == "--log") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      o.logFile = *v;
    } else if (arg == "--settings") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      o.settingsFile = *v;
    } else if (arg == "--script" || arg == "--summary") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      if (v->empty()) {
        result.error = "Option " + arg + " needs a file name.";
        return result;
      }
      (arg == "--script" ? o.scriptFile : o.summaryFile) = *v;
    } else if (arg == "--window") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      WindowSize size;
      if (!ParseWindowSize(*v, size)) {
        result.error =
            "Option --window needs a size WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + *v + "'.";
        return result;
      }
      o.window = size;
    } else if (arg == "--screenshot") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      if (v->empty()) {
        result.error = "Option --screenshot needs a file name.";
        return result;
      }
      o.screenshotFile = *v;
    } else if (arg == "--screenshot-sizes") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      o.screenshotSizes.clear();
      const std::string_view list = *v;
      for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        WindowSize size;
        if (!ParseWindowSize(list.substr(start, comma == std::string_view::npos ? comma : comma - start),
                             size)) {
          result.error =
              "Option --screenshot-sizes needs window sizes WIDTHxHEIGHT (1 to 16384 each) "
              "separated by commas, not '" +
              *v + "'.";
          return result;
        }
        o.screenshotSizes.push_back(size);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
    } else if (arg == "--ad-delay") {
      const std::string* v = value(arg);
      if (v == nullptr) return result;
      double delay = 0;
      if (!ParseNumber(*v, delay) || !std::isfinite(delay) || delay < 0) {
        result.error = "Option --ad-delay needs a number of seconds (0 or more), not '" + *v + "'.";
        return result;
      }
      o.adDelay = delay;
    } else {
      result.error = "Unknown option '" + arg + "'. Run zavrin --help for the list of options.";
      return result;
    }
  }
  if ((o.botReturn || o.botReturnEvery) && !o.bot) {
    result.error = std::string("Option ") + (o.botReturn ? "--bot-return" : "--bot-return-every") +
                   " needs --bot: it tells the bot what to do at a game over.";
  } else if (o.botReturn && o.botReturnEvery) {
    result.error =
        "Options --bot-return and --bot-return-every both tell the bot when to go back to the menu; "
        "give only one of them.";
  } else if (o.bot && o.scriptFile) {
    result.error = "Options --bot and --script both play the game; give only one of them.";
  } else if (o.monkey && (o.bot || o.scriptFile)) {
    result.error = "Option --monkey plays the game itself; give it without --bot or --script.";
  } else if (o.replayFile && (o.bot || o.monkey || o.scriptFile)) {
    result.error = "Option --replay plays the recorded inputs; give it without --bot, --monkey or --script.";
  } else if (o.replayFile && o.recordFile) {
    result.error = "Options --record and --replay can not be used together.";
  } else if (o.screenshotFile && (!o.frames || *o.frames < 1)) {
    result.error =
        "Option --screenshot needs --frames N (1 or more): the frame after which the picture is taken.";
  } else if (!o.screenshotSizes.empty() && !o.screenshotFile) {
    result.error =
        "Option --screenshot-sizes needs --screenshot FILE: the picture it takes again at each size.";
  } else if (o.screenshotFile && o.headless) {
    result.error = "Option --screenshot needs the window; it can not be used with --headless.";
  }
  return result;
}

}  // namespace Zavrin::App
