#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zavrin::App {

/// One input of a recorded run, applied before the world step of its frame (1 is the first
/// step). Names and arguments are kept as given; the text form escapes what a line can not hold.
struct ReplayEvent {
  enum class Kind {
    Axis,        // <frame> axis <name> <value>: an input-state axis took this value
    AxisOff,     // <frame> axis-off <name>: the axis was forgotten
    Button,      // <frame> button <name> <0|1>: a named input button went down or up
    Pointer,     // <frame> pointer <id> <x> <y> <0|1> <button>: a pointer was set
    PointerOff,  // <frame> pointer-off <id>: the pointer went away
    Stick,       // <frame> stick <index> <x> <y>: an on-screen stick was given these axes
    Operation,   // <frame> op <form> <operation> [sender [0|1]]: a form operation called by name
    Native,      // <frame> native <entry point> [argument]: a native entry point was called
    Message,     // <frame> msg <key>: the native layer delivered a reward message
    Screen,      // <frame> screen <width> <height>: the screen the UI is laid out on changed
  };

  std::int64_t frame = 1;
  Kind kind = Kind::Axis;
  std::string name;              // axis, button, form, entry point or message key
  std::string argument;          // the operation (op), the argument (native, may be empty)
  std::string sender;            // the path from the form to the object an operation was called for
                                 // ("Panel/LevelBtn#2": the third "LevelBtn" there), may be empty
  std::optional<bool> toggleOn;  // the sender is a toggle, switched to this (op)
  int id = 0;                    // pointer id, stick index
  int button = 0;                // the pointer's button (0 primary, 1 secondary, 2 middle)
  bool pressed = false;          // button down, pointer pressed
  float x = 0.0f;                // axis value, pointer or stick x, screen width
  float y = 0.0f;                // pointer or stick y, screen height

  bool operator==(const ReplayEvent&) const = default;
};

/// A recorded run: what the game started with and every input, in frame order.
struct Replay {
  static constexpr int Version = 1;

  std::uint64_t seed = 1;
  float screenWidth = 0.0f;  // 0 x 0: no screen was known when recording started
  float screenHeight = 0.0f;
  double adDelaySeconds = 0.0;
  std::optional<std::uint64_t> settingsHash;  // of the settings the run started with
  std::vector<ReplayEvent> events;
  std::optional<std::int64_t> lastFrame;  // the frame the run ended at, when it ended cleanly

  bool operator==(const Replay&) const = default;
};

struct ReplayParseResult {
  Replay replay;
  int errorLine = 0;                // 1-based line of the first error
  std::string error;                // empty when the whole text was understood
  bool droppedPartialLine = false;  // the text ended inside a line, which was left out
  bool Ok() const { return error.empty(); }
};

/// The text form, line by line. The header comes first ("zavrin-replay 1", then "seed",
/// "screen", "ad-delay", "settings" in any order), then the events, each with its frame,
/// frames never going back, then an optional "end <frame>". A last line without its newline
/// is ignored (a run killed while writing it); lines may end in "\r\n"; '#' starts a comment
/// line. Reading stops at the first line it does not understand.
ReplayParseResult ParseReplay(std::string_view text);

/// Each line with its newline.
std::string ReplayHeaderText(const Replay& replay);
std::string ReplayEventLine(const ReplayEvent& event);
std::string ReplayEndLine(std::int64_t lastFrame);
/// The whole replay as ParseReplay reads it back.
std::string ReplayText(const Replay& replay);

/// Escapes a name for one token of a line: bytes at or below a space, '%' and 0x7f become %XX;
/// an empty name is "%".
std::string EscapeReplayToken(std::string_view name);
/// The reverse; nullopt for a broken escape.
std::optional<std::string> UnescapeReplayToken(std::string_view token);

/// Reads and parses the file. On failure `message` is the full line to print:
/// "zavrin: replay 'FILE' line N: <reason>" (or that the file could not be read).
bool LoadReplayFile(const std::string& path, Replay& replay, std::string& message);

}  // namespace Zavrin::App
