/*
 * Turns a recorded run into lines of text and back again. Reading cuts the text into lines and
 * each line into words, which go to the header reader or the event reader depending on whether the
 * first word starts with a digit. Writing puts out the same pieces in the order the reader
 * demands: header, events by frame, end line. Both directions share one table of event words and
 * one escaping scheme for names, so these must stay inverse or written replays stop loading.
 */
#include "app/replay/ReplayFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "app/run/TextFile.h"
#include "engine/core/NumberText.h"

// Index of this file:
// [SECTION] Words and numbers
// [SECTION] Reading lines
// [SECTION] Names in a line
// [SECTION] Reading a replay
// [SECTION] Writing a replay
// [SECTION] Files

namespace Zavrin::App {

namespace {

using Kind = ReplayEvent::Kind;

constexpr std::string_view Magic = "zavrin-replay";
/// Far beyond any run (a million frames is hours), and small enough that frame arithmetic
/// never overflows.
constexpr std::int64_t MaxFrame = std::int64_t{1} << 40;
/// Pointer ids and stick indices: a screen has a handful.
constexpr int MaxIndex = 1 << 16;

struct KindName {
  std::string_view word;
  Kind kind;
};

// The reader looks up the word and the writer the kind, so a kind left out here would be written
// as "?" and then refused as an unknown event.
constexpr KindName KindNames[] = {
    {"axis", Kind::Axis},       {"axis-off", Kind::AxisOff},       {"button", Kind::Button},
    {"pointer", Kind::Pointer}, {"pointer-off", Kind::PointerOff}, {"stick", Kind::Stick},
    {"op", Kind::Operation},    {"native", Kind::Native},          {"msg", Kind::Message},
    {"screen", Kind::Screen},
};

// [SECTION] Words and numbers -------------------------------------------------------------

std::string_view NameOf(Kind kind) {
  for (const KindName& entry : KindNames) {
    if (entry.kind == kind) return entry.word;
  }
  return "?";
}

// The views point into the memory behind `line`, which must outlive them. Runs of blanks count as
// one break, so "12  axis  a" gives three words, and a word is never empty.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

using Engine::ParseNumber;

// Shortest text that reads back as the same value: a replay must give the game its exact floats.
template <class T>
std::string NumberText(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return Engine::NumberText(value);
  } else {
    return std::to_string(value);
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes exactly 16 digits, four bits each, which fills the 64 bits without overflow. `out` is
// overwritten even when a bad digit makes it fail.
bool ParseHash(std::string_view text, std::uint64_t& out) {
  if (text.size() != 16) return false;
  out = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    out = (out << 4) | static_cast<std::uint64_t>(digit);
  }
  return true;
}

std::string HashText(std::uint64_t hash) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, lowest four bits first, and leaves leading zeros in place: 0x2f becomes
  // fourteen zeros and "2f", the full width ParseHash insists on.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = Digits[hash & 0xf];
  return text;
}

// [SECTION] Reading lines -----------------------------------------------------------------

/// Reads one line of the body into `event`; an error text when it does not read.
class EventReader {
 public:
  explicit EventReader(std::vector<std::string_view> words) : m_Words(std::move(words)) {}

  // Needs at least two words, which ParseReplay checks first. On an error `event` may already be
  // partly filled, so the caller must drop it.
  std::string Read(ReplayEvent& event) {
    const std::string_view kind = m_Words[1];
    bool known = false;
    for (const KindName& entry : KindNames) {
      if (entry.word == kind) {
        event.kind = entry.kind;
        known = true;
      }
    }
    if (!known) return "unknown event '" + std::string(kind) + "'";
    switch (event.kind) {
      case Kind::Axis:
        // The count is tested first in each case, so the readers after it do not index past the
        // last word.
        if (!Count(4, 4)) return Usage("axis <name> <value>");
        if (!Name(2, event.name, false) || !Float(3, event.x)) return Usage("axis <name> <value>");
        break;
      case Kind::AxisOff:
        if (!Count(3, 3) || !Name(2, event.name, false)) return Usage("axis-off <name>");
        break;
      case Kind::Button:
        if (!Count(4, 4) || !Name(2, event.name, false) || !Flag(3, event.pressed))
          return Usage("button <name> <0|1>");
        break;
      case Kind::Pointer:
        // Index alone would let the button go up to 65535, so the extra test narrows it to the
        // three the format has.
        if (!Count(7, 7) || !Index(2, event.id) || !Float(3, event.x) || !Float(4, event.y) ||
            !Flag(5, event.pressed) || !Index(6, event.button) || event.button > 2)
          return Usage("pointer <id> <x> <y> <0|1> <0|1|2>");
        break;
      case Kind::PointerOff:
        if (!Count(3, 3) || !Index(2, event.id)) return Usage("pointer-off <id>");
        break;
      case Kind::Stick:
        if (!Count(5, 5) || !Index(2, event.id) || !Float(3, event.x) || !Float(4, event.y))
          return Usage("stick <index> <x> <y>");
        break;
      case Kind::Operation:
        // Words five and six are optional but positional, so a toggle state can only follow a
        // sender. "12 op Shop Buy % 1" has six words and reads as an empty sender with the toggle
        // on.
        if (!Count(4, 6) || !Name(2, event.name, false) || !Name(3, event.argument, false) ||
            (m_Words.size() >= 5 && !Name(4, event.sender, true)) ||
            (m_Words.size() == 6 && !Toggle(5, event.toggleOn)))
          return Usage("op <form> <operation> [sender [0|1]]");
        break;
      case Kind::Native:
        if (!Count(3, 4) || !Name(2, event.name, false) ||
            (m_Words.size() == 4 && !Name(3, event.argument, true)))
          return Usage("native <entry point> [argument]");
        break;
      case Kind::Message:
        if (!Count(3, 3) || !Name(2, event.name, false)) return Usage("msg <key>");
        break;
      case Kind::Screen:
        if (!Count(4, 4) || !Float(2, event.x) || !Float(3, event.y) || event.x < 0.0f || event.y < 0.0f)
          return Usage("screen <width> <height>");
        break;
    }
    return {};
  }

 private:
  static std::string Usage(std::string_view usage) { return "expected '<frame> " + std::string(usage) + "'"; }
  bool Count(std::size_t least, std::size_t most) const {
    return m_Words.size() >= least && m_Words.size() <= most;
  }
  // Undoes the escaping and writes `out` only on success. A lone "%" stands for an empty name and
  // passes just where `mayBeEmpty` allows it.
  bool Name(std::size_t at, std::string& out, bool mayBeEmpty) const {
    std::optional<std::string> name = UnescapeReplayToken(m_Words[at]);
    if (!name || (name->empty() && !mayBeEmpty)) return false;
    out = std::move(*name);
    return true;
  }
  bool Float(std::size_t at, float& out) const { return ParseNumber(m_Words[at], out); }
  bool Flag(std::size_t at, bool& out) const {
    if (m_Words[at] != "0" && m_Words[at] != "1") return false;
    out = m_Words[at] == "1";
    return true;
  }
  // Goes through a local so that `out` stays empty on failure: an empty optional means no toggle,
  // which is not the same as switched off.
  bool Toggle(std::size_t at, std::optional<bool>& out) const {
    bool on = false;
    if (!Flag(at, on)) return false;
    out = on;
    return true;
  }
  bool Index(std::size_t at, int& out) const {
    return ParseNumber(m_Words[at], out) && out >= 0 && out < MaxIndex;
  }

  std::vector<std::string_view> m_Words;
};

/// Reads one header line; an error text when it does not read.
std::string ReadHeader(const std::vector<std::string_view>& words, Replay& replay) {
  // ParseReplay has skipped lines without words, so words[0] exists. A key given twice is not an
  // error: the later value replaces the earlier.
  const std::string_view key = words[0];
  if (key == "seed") {
    if (words.size() != 2 || !ParseNumber(words[1], replay.seed)) return "expected 'seed <whole number>'";
  } else if (key == "screen") {
    if (words.size() != 3 || !ParseNumber(words[1], replay.screenWidth) ||
        !ParseNumber(words[2], replay.screenHeight) || replay.screenWidth < 0.0f ||
        replay.screenHeight < 0.0f)
      return "expected 'screen <width> <height>'";
  } else if (key == "ad-delay") {
    if (words.size() != 2 || !ParseNumber(words[1], replay.adDelaySeconds) || replay.adDelaySeconds < 0.0)
      return "expected 'ad-delay <seconds>'";
  } else if (key == "settings") {
    std::uint64_t hash = 0;
    if (words.size() != 2 || !ParseHash(words[1], hash)) return "expected 'settings <16 hex digits>'";
    replay.settingsHash = hash;
  } else {
    return "unknown header line '" + std::string(key) + "'";
  }
  return {};
}

}  // namespace

// [SECTION] Names in a line ---------------------------------------------------------------

std::string EscapeReplayToken(std::string_view name) {
  // An empty token would vanish between two blanks and shift the words after it. The lone "%" can
  // not be mistaken for a name, as a real percent sign is written "%25".
  if (name.empty()) return "%";
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the <= 0x20 test; as
    // unsigned they are copied unchanged, which keeps UTF-8 names whole.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == '%' || byte == 0x7f) {
      out += '%';
      // High half first: a space, 0x20, becomes "%20", so "Level 2" is written as "Level%202".
      out += Digits[byte >> 4];
      out += Digits[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> UnescapeReplayToken(std::string_view token) {
  if (token == "%") return std::string();
  std::string out;
  out.reserve(token.size());
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    // Both digits must lie inside the token: "a%4" has size 3 and its '%' at i = 1, so 1 + 2 >= 3
    // and the escape is broken.
    if (i + 2 >= token.size()) return std::nullopt;
    const int high = HexDigit(token[i + 1]);
    const int low = HexDigit(token[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>((high << 4) | low);
    i += 2;
  }
  return out;
}

// [SECTION] Reading a replay --------------------------------------------------------------

ReplayParseResult ParseReplay(std::string_view text) {
  // Walks the text once as a small state machine: magic line, header lines, events, end line.
  // `sawMagic`, `inBody` and `lastFrame` record how far it has come, and a line that belongs to an
  // earlier stage is an error.
  ReplayParseResult result;
  Replay& replay = result.replay;
  int lineNumber = 0;
  bool sawMagic = false;
  bool inBody = false;
  const auto fail = [&](std::string error) {
    result.errorLine = lineNumber;
    result.error = std::move(error);
    return result;
  };

  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    if (newline == std::string_view::npos) {
      // A run killed while writing leaves half a line, which may read as another value.
      result.droppedPartialLine = true;
      break;
    }
    ++lineNumber;
    std::string_view line = text.substr(at, newline - at);
    at = newline + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    // Skipped ahead of the other tests, so comments may stand before the magic line and after the
    // end line.
    if (words.empty() || words[0].front() == '#') continue;

    if (!sawMagic) {
      std::int64_t version = 0;
      if (words[0] != Magic || words.size() != 2 || !ParseNumber(words[1], version))
        return fail("not a replay: the first line must be 'zavrin-replay " + std::to_string(Replay::Version) +
                    "'");
      if (version != Replay::Version)
        return fail("replay version " + std::string(words[1]) + " is not the supported version " +
                    std::to_string(Replay::Version));
      sawMagic = true;
      continue;
    }
    if (replay.lastFrame) return fail("nothing may follow the 'end' line");
    if (words[0] == "end") {
      std::int64_t frame = 0;
      // The last event has the highest frame because the order is checked below. With it at 120,
      // 'end 119' is refused and 'end 120' accepted; without events 0 is enough.
      const std::int64_t latest = replay.events.empty() ? 0 : replay.events.back().frame;
      if (words.size() != 2 || !ParseNumber(words[1], frame) || frame < 0 || frame > MaxFrame)
        return fail("expected 'end <frame>'");
      if (frame < latest)
        return fail("the end frame " + std::to_string(frame) + " comes before the last event");
      replay.lastFrame = frame;
      continue;
    }
    // Events start with their frame, header lines with a word.
    const bool isEvent = words[0].front() >= '0' && words[0].front() <= '9';
    if (!isEvent) {
      if (inBody) return fail("expected '<frame> <event> ...' after the first event");
      if (std::string error = ReadHeader(words, replay); !error.empty()) return fail(std::move(error));
      continue;
    }
    // From here on a header line is an error, so starting values can not change behind events
    // already read.
    inBody = true;
    std::int64_t frame = 0;
    if (!ParseNumber(words[0], frame) || frame < 1 || frame > MaxFrame)
      return fail("frame " + std::string(words[0]) + " is out of range");
    // Equal frames are fine, since one step can take several inputs; they keep the order of their
    // lines. Playback relies on frames not going back, because it consumes the events front to
    // back.
    if (!replay.events.empty() && frame < replay.events.back().frame)
      return fail("frame " + std::to_string(frame) + " comes after frame " +
                  std::to_string(replay.events.back().frame));
    if (words.size() < 2) return fail("frame " + std::to_string(frame) + " has no event");
    ReplayEvent event;
    event.frame = frame;
    // A local event is filled and added only when the whole line was read, so no half-read event
    // gets into the list.
    if (std::string error = EventReader(words).Read(event); !error.empty()) return fail(std::move(error));
    replay.events.push_back(std::move(event));
  }
  // Reached by empty text, by comments alone, and by a magic line lacking its newline. The count
  // moves on to the line where the magic was due: 1 for empty text.
  if (!sawMagic) {
    ++lineNumber;
    return fail("not a replay: the first line must be 'zavrin-replay " + std::to_string(Replay::Version) +
                "'");
  }
  return result;
}

// [SECTION] Writing a replay --------------------------------------------------------------

std::string ReplayHeaderText(const Replay& replay) {
  std::string text = std::string(Magic) + " " + std::to_string(Replay::Version) + "\n";
  text += "seed " + std::to_string(replay.seed) + "\n";
  text += "screen " + NumberText(replay.screenWidth) + " " + NumberText(replay.screenHeight) + "\n";
  text += "ad-delay " + NumberText(replay.adDelaySeconds) + "\n";
  if (replay.settingsHash) text += "settings " + HashText(*replay.settingsHash) + "\n";
  return text;
}

// Mirrors EventReader::Read case by case: the words must keep the order and number it counts.
// Fields the kind does not use are not written and come back as defaults.
std::string ReplayEventLine(const ReplayEvent& e) {
  std::string line = std::to_string(e.frame) + " " + std::string(NameOf(e.kind));
  const auto add = [&line](std::string_view word) {
    line += ' ';
    line += word;
  };
  switch (e.kind) {
    case Kind::Axis:
      add(EscapeReplayToken(e.name));
      add(NumberText(e.x));
      break;
    case Kind::AxisOff: add(EscapeReplayToken(e.name)); break;
    case Kind::Button:
      add(EscapeReplayToken(e.name));
      add(e.pressed ? "1" : "0");
      break;
    case Kind::Pointer:
      add(std::to_string(e.id));
      add(NumberText(e.x));
      add(NumberText(e.y));
      add(e.pressed ? "1" : "0");
      add(std::to_string(e.button));
      break;
    case Kind::PointerOff: add(std::to_string(e.id)); break;
    case Kind::Stick:
      add(std::to_string(e.id));
      add(NumberText(e.x));
      add(NumberText(e.y));
      break;
    case Kind::Operation:
      add(EscapeReplayToken(e.name));
      add(EscapeReplayToken(e.argument));
      // A toggle's state needs its sender; an empty sender then stands as "%".
      if (!e.sender.empty() || e.toggleOn) add(EscapeReplayToken(e.sender));
      if (e.toggleOn) add(*e.toggleOn ? "1" : "0");
      break;
    case Kind::Native:
      add(EscapeReplayToken(e.name));
      if (!e.argument.empty()) add(EscapeReplayToken(e.argument));
      break;
    case Kind::Message: add(EscapeReplayToken(e.name)); break;
    case Kind::Screen:
      add(NumberText(e.x));
      add(NumberText(e.y));
      break;
  }
  return line + "\n";
}

std::string ReplayEndLine(std::int64_t lastFrame) { return "end " + std::to_string(lastFrame) + "\n"; }

// The order is fixed by the parser: a header line after an event, or an event after the end line,
// would be refused. The events are not sorted here, so they must already be in frame order.
std::string ReplayText(const Replay& replay) {
  std::string text = ReplayHeaderText(replay);
  for (const ReplayEvent& event : replay.events) text += ReplayEventLine(event);
  if (replay.lastFrame) text += ReplayEndLine(*replay.lastFrame);
  return text;
}

// [SECTION] Files -------------------------------------------------------------------------

bool LoadReplayFile(const std::string& path, Replay& replay, std::string& message) {
  // `replay` is assigned only after a parse without errors, so a failed load leaves the caller's
  // value untouched.
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    message = "zavrin: can not read the replay '" + path + "'.";
    return false;
  }
  ReplayParseResult parsed = ParseReplay(*text);
  if (!parsed.Ok()) {
    message =
        "zavrin: replay '" + path + "' line " + std::to_string(parsed.errorLine) + ": " + parsed.error + ".";
    return false;
  }
  // A cut-off last line does not make the load fail, so a caller can get true together with a
  // message worth printing.
  message = parsed.droppedPartialLine
                ? "zavrin: replay '" + path +
                      "': its last line was cut off (a run that was stopped) and is left out."
                : std::string();
  replay = std::move(parsed.replay);
  return true;
}

}  // namespace Zavrin::App
