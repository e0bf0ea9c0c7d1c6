#include "app/run/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <type_traits>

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

// "854x480,720x1280": one or more window sizes; `out` holds them all or is left empty.
bool ParseWindowSizes(std::string_view list, std::vector<WindowSize>& out) {
  out.clear();
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    WindowSize size;
    if (!ParseWindowSize(list.substr(start, comma == std::string_view::npos ? comma : comma - start), size)) {
      out.clear();
      return false;
    }
    out.push_back(size);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// The options in the order --help lists them. CLI11 finds them on the command line; each value
// then goes to its option's reader in command-line order (so the last of a repeated option wins),
// and the first refusal is the one the run reports.
class OptionTable {
 public:
  OptionTable(Options& o, std::string& error) : m_Error(error) {
    m_App.set_help_flag();  // --help is an option like the others: the program prints the text
    m_App.allow_extras();   // and unknown words are reported by Parse in our own words
    m_App.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    Flag("--headless", o.headless,
         "run without a window (tests, bots, benchmarks); without a frame or\n"
         "time limit, a bot, a monkey, a script or a replay it steps at real time");
    Flag("--fast", o.fast, "headless: step as fast as possible, also without any of those");
    Number("--frames", "N", "stop after N frames", "a whole number of frames", o.frames,
           [](std::int64_t v) { return v >= 0; });
    Number("--seconds", "S", "stop after S seconds of game time", "a number of seconds", o.seconds,
           [](double v) { return std::isfinite(v) && v >= 0; });
    Value("--seed", "N", "seed of the random generator (default 1)", [this, &o](const std::string& v) {
      if (!ParseNumber(v, o.seed))
        Refuse("Option --seed needs a whole non-negative number, not '" + v + "'.");
    });
    Path("--assets", "DIR",
         "asset root (default: the Assets folder next to the program or in the source tree)", o.assetsDir);
    File("--settings", "FILE", "settings file (default: $XDG_CONFIG_HOME/zavrin/settings.json)",
         o.settingsFile);
    File("--log", "FILE", "also write the log to FILE", o.logFile);
    File("--script", "FILE",
         "play the actions of FILE between frames (wait-form, call, axes, native,\n"
         "wait, wait-frames, wait-procedure, timeout, quit; see the README)",
         o.scriptFile);
    File("--summary", "FILE",
         "write a JSON summary at exit (procedure, open forms, data nodes,\n"
         "settings, frames, game time, the player, entities per group and the\n"
         "game counts)",
         o.summaryFile);
    Value(
        "--window", "WxH", "size of the desktop window in pixels (default 1280x720)",
        [this, &o](const std::string& v) {
          WindowSize size;
          if (ParseWindowSize(v, size)) {
            o.window = size;
          } else {
            Refuse("Option --window needs a size WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + v + "'.");
          }
        });
    Flag("--fullscreen", o.fullscreen, "start the desktop window full screen (F11 or Alt+Enter switch back)");
    File("--screenshot", "FILE",
         "write a PNG of the window after the last frame (needs --frames N and a\n"
         "window) and exit; the layouts of the open forms are checked (a control\n"
         "or text cut off, overlapping another or too small is an error, exit 1)",
         o.screenshotFile);
    Value("--screenshot-sizes", "WxH,WxH...",
          "with --screenshot: the same frame again at each of these\n"
          "window sizes, each size added to the file name (menu-854x480.png)",
          [this, &o](const std::string& v) {
            if (!ParseWindowSizes(v, o.screenshotSizes))
              Refuse(
                  "Option --screenshot-sizes needs window sizes WIDTHxHEIGHT (1 to 16384 each) separated by "
                  "commas, not '" +
                  v + "'.");
          });
    Flag("--bot", o.bot,
         "the game plays itself: starts a game from the menu, hunts, eats, takes\n"
         "wives, flees monsters, and revives at a game over");
    Flag("--bot-return", o.botReturn, "with --bot: go back to the menu at a game over instead of reviving");
    Number("--bot-return-every", "K",
           "with --bot: go back to the menu at every K-th game over and revive\n"
           "at the others",
           "a whole number of game overs (1 or more)", o.botReturnEvery, [](int v) { return v >= 1; });
    Number("--ad-delay", "S",
           "seconds a simulated rewarded video plays before it pays out (default 1.5\n"
           "in the window, 0 headless)",
           "a number of seconds (0 or more)", o.adDelay, [](double v) { return std::isfinite(v) && v >= 0; });
    Flag("--monkey", o.monkey,
         "the bot presses every control at random, many a frame, and opens and\n"
         "closes forms (input abuse); never the menu's exit; one seed, one run.\n"
         "With --bot or --monkey the game state is checked after every step: a\n"
         "value out of its range is an error line and the run exits with code 4");
    File("--record", "FILE", "write the seed and every input of the run to FILE", o.recordFile);
    File("--replay", "FILE",
         "play back the inputs of a run recorded with --record, with its seed,\n"
         "screen and ad delay; without --frames or --seconds it stops at the\n"
         "recorded last frame",
         o.replayFile);
    Number("--state-hash", "N",
           "print 'state-hash frame=F <16 hex digits>' every N frames: the same\n"
           "replay gives the same lines in every build, headless or in the window",
           "a whole number of frames (1 or more)", o.stateHashEvery, [](std::int64_t v) { return v >= 1; });
    Number("--memory-every", "N",
           "log resident and peak memory every N frames, and list the readings\n"
           "in the summary",
           "a whole number of frames (1 or more)", o.memoryEvery, [](std::int64_t v) { return v >= 1; });
    Flag("--bench", o.bench, "report frames per second and draw calls per frame at exit");
    Flag("--help,-h", o.help, "show this text");
  }

  // Reads args into the options. An option that takes a value always takes the next word,
  // even one that starts with '-' ("--frames -3" is a bad number of frames, not two options).
  void Parse(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const CLI::Option* option = m_App.get_option_no_throw(args[i]);
      if (option == nullptr || option->get_expected_max() == 0) {
        words.push_back(args[i]);
      } else if (i + 1 == args.size()) {
        return Refuse("Option " + args[i] + " needs a value.");
      } else if (args[i + 1].empty()) {
        // "--script=" would read as no value at all; the empty word is refused by its reader.
        words.push_back(args[i]);
        words.push_back(args[++i]);
      } else {
        words.push_back(args[i] + "=" + args[i + 1]);
        ++i;
      }
    }
    std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
    try {
      m_App.parse(words);
    } catch (const CLI::ParseError& e) {
      return Refuse(std::string("The command line is not understood: ") + e.what());
    }
    std::map<const CLI::Option*, std::size_t> valuesRead;
    for (const CLI::Option* option : m_App.parse_order()) {
      const auto reader = m_Readers.find(option);
      if (reader == m_Readers.end()) continue;  // a switch: CLI11 has set it
      const std::size_t index = valuesRead[option]++;
      if (index < option->results().size()) reader->second(option->results()[index]);
    }
    const std::vector<std::string> unknown = m_App.remaining();
    if (!unknown.empty())
      Refuse("Unknown option '" + unknown.front() + "'. Run zavrin --help for the list of options.");
  }

  // The --help text: each option with the word its value is shown as, then its help, continued
  // lines lined up under the first.
  std::string Usage() const {
    constexpr std::size_t HelpColumn = 21;
    std::string text = "Usage: zavrin [options]\n";
    for (const CLI::Option* option : m_App.get_options()) {
      std::string left = "  --" + option->get_lnames().front();
      if (option->get_expected_max() > 0) left += " " + option->get_type_name();
      left.append(left.size() < HelpColumn ? HelpColumn - left.size() : 2, ' ');
      std::string help = option->get_description();
      for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
        help.insert(at + 1, HelpColumn, ' ');
      text += left + help + "\n";
    }
    return text;
  }

  /// `name` ("--bot") is one of the options and takes no value.
  bool IsSwitch(const std::string& name) const {
    const CLI::Option* option = m_App.get_option_no_throw(name);
    return option != nullptr && !m_Readers.contains(option);
  }

 private:
  using Reader = std::function<void(const std::string&)>;

  void Refuse(std::string message) {
    if (m_Error.empty()) m_Error = std::move(message);
  }

  void Flag(const char* name, bool& target, const char* help) { m_App.add_flag(name, target, help); }

  void Value(const char* name, const char* shownAs, const char* help, Reader read) {
    CLI::Option* option = m_App.add_option(name, CLI::callback_t{}, help)->type_name(shownAs)->expected(1);
    m_Readers.emplace(option, std::move(read));
  }

  // Any text, even an empty one.
  void Path(const char* name, const char* shownAs, const char* help, std::optional<std::string>& target) {
    Value(name, shownAs, help, [&target](const std::string& v) { target = v; });
  }

  // A file the run reads or writes: an empty name is refused (it is no file, whatever HOME holds),
  // and so is a name ending in '/', which names a folder that a save would make and then fail.
  void File(const char* name, const char* shownAs, const char* help, std::optional<std::string>& target) {
    Value(name, shownAs, help, [this, name, &target](const std::string& v) {
      if (v.empty()) return Refuse("Option " + std::string(name) + " needs a file name.");
      if (v.back() == '/')
        return Refuse("Option " + std::string(name) + " needs a file name, not the folder '" + v + "'.");
      target = v;
    });
  }

  // A number that `fits`; `what` names what the option needs when it does not.
  template <class T>
  void Number(const char* name, const char* shownAs, const char* help, const char* what,
              std::optional<T>& target, std::type_identity_t<bool (*)(T)> fits) {
    Value(name, shownAs, help, [this, name, what, fits, &target](const std::string& v) {
      T number{};
      if (!ParseNumber(v, number) || !fits(number))
        return Refuse("Option " + std::string(name) + " needs " + what + ", not '" + v + "'.");
      target = number;
    });
  }

  CLI::App m_App{"", "zavrin"};
  std::map<const CLI::Option*, Reader> m_Readers;
  std::string& m_Error;
};

// Options that make no sense together, checked once every option is read.
std::string CombinationError(const Options& o) {
  if ((o.botReturn || o.botReturnEvery) && !o.bot)
    return std::string("Option ") + (o.botReturn ? "--bot-return" : "--bot-return-every") +
           " needs --bot: it tells the bot what to do at a game over.";
  if (o.botReturn && o.botReturnEvery)
    return "Options --bot-return and --bot-return-every both tell the bot when to go back to the menu; "
           "give only one of them.";
  if (o.bot && o.scriptFile) return "Options --bot and --script both play the game; give only one of them.";
  if (o.monkey && (o.bot || o.scriptFile))
    return "Option --monkey plays the game itself; give it without --bot or --script.";
  if (o.replayFile && (o.bot || o.monkey || o.scriptFile))
    return "Option --replay plays the recorded inputs; give it without --bot, --monkey or --script.";
  if (o.replayFile && o.recordFile) return "Options --record and --replay can not be used together.";
  if (o.screenshotFile && (!o.frames || *o.frames < 1))
    return "Option --screenshot needs --frames N (1 or more): the frame after which the picture is taken.";
  if (!o.screenshotSizes.empty() && !o.screenshotFile)
    return "Option --screenshot-sizes needs --screenshot FILE: the picture it takes again at each size.";
  if (o.screenshotFile && o.headless)
    return "Option --screenshot needs the window; it can not be used with --headless.";
  if (o.fullscreen && o.headless)
    return "Option --fullscreen needs the window; it can not be used with --headless.";
  if (o.fullscreen && o.screenshotFile)
    return "Option --fullscreen can not be used with --screenshot: a screenshot is taken at the window sizes "
           "given.";
  return {};
}

}  // namespace

std::string UsageText() {
  Options unused;
  std::string unusedError;
  return OptionTable(unused, unusedError).Usage();
}

bool IsSwitchOption(const std::string& name) {
  Options unused;
  std::string unusedError;
  return OptionTable(unused, unusedError).IsSwitch(name);
}

double AdDelaySeconds(const Options& options, bool window) {
  return options.adDelay.value_or(window ? WindowAdDelaySeconds : 0.0);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  OptionTable(result.options, result.error).Parse(args);
  if (result.Ok()) result.error = CombinationError(result.options);
  return result;
}

}  // namespace Zavrin::App
