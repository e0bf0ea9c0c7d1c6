/*
 * Turns script text into a list of typed actions and checks their arguments, so bad numbers and
 * malformed names are refused before anything runs. ParseScript cuts the text into lines, looks
 * the first word up in a table and lets ReadArguments fill the action; an empty reason string
 * means success, and the first other one ends the parse. The helpers work on views into the
 * caller's text, and the action copies what it keeps into its own strings, so the script outlives
 * that text.
 */
#include "app/script/Script.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "app/run/TextFile.h"
#include "engine/core/NumberText.h"

namespace Zavrin::App {

namespace {

// The '\r' is here so that Trim also removes what a "\r\n" line end leaves behind.
constexpr std::string_view Blanks = " \t\r";

// Text of blanks alone gives an empty view. Past that test a non-blank character exists, so the
// search for the last one always succeeds.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

/// The first blank-separated word of `text`, which loses it and the blanks after it.
std::string_view TakeWord(std::string_view& text) {
  // `text` must not start with a blank, or the word comes back empty. ParseScript trims the line
  // first, and the remainder is trimmed here, which keeps this true for the next call.
  const std::size_t end = text.find_first_of(Blanks);
  const std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : Trim(text.substr(end));
  return word;
}

// Ends because TakeWord shortens a non-empty text each time. The words are views into `text` and
// live no longer than it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) words.push_back(TakeWord(text));
  return words;
}

// "+0.5" is read as "0.5". "+-1" keeps its plus, so it does not pass as -1, and a lone "+" is left
// as it is.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  // from_chars takes no leading '+', which people write in front of axis values.
  if (text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  return Engine::ParseNumber(text, out);
}

using Kind = ScriptAction::Kind;

struct ActionName {
  std::string_view word;
  Kind kind;
};

// A new action needs an entry here and a case in ReadArguments. The list of actions in
// ParseScript's error text is written by hand and has to be extended too.
constexpr ActionName ActionNames[] = {
    {"wait-form", Kind::WaitForm},
    {"call", Kind::Call},
    {"axes", Kind::Axes},
    {"press", Kind::Press},
    {"native", Kind::Native},
    {"wait", Kind::Wait},
    {"wait-frames", Kind::WaitFrames},
    {"wait-procedure", Kind::WaitProcedure},
    {"timeout", Kind::Timeout},
    {"quit", Kind::Quit},
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

/// "'wait' needs a number of seconds, not 'soon'"; without the "not" part when nothing was given.
std::string Needs(std::string_view action, std::string_view what, std::string_view given) {
  std::string reason = Quoted(action) + " needs " + std::string(what);
  if (!given.empty()) reason += ", not " + Quoted(given);
  return reason;
}

/// Fills `action` from the words after the action's name; the reason when they do not fit.
std::string ReadArguments(ScriptAction& action, std::string_view word, std::string_view rest) {
  const std::vector<std::string_view> args = Words(rest);
  const std::string name = Quoted(word);
  switch (action.kind) {
    case Kind::WaitForm:
      if (args.size() != 1) return Needs(word, "one form logic name, such as 'wait-form MenuForm'", rest);
      action.name = args[0];
      return {};
    case Kind::WaitProcedure:
      if (args.size() != 1)
        return Needs(word, "one procedure class name, such as 'wait-procedure ProcedureMenu'", rest);
      action.name = args[0];
      return {};
    case Kind::Call: {
      // "MenuForm.Open" has its dot at 8, giving the name "MenuForm" and the operation "Open".
      // ".Open", "MenuForm." and "A.B.C" are refused. The npos test stands before `dot + 1`, which
      // would wrap to 0 when there is no dot.
      const std::string_view target = args.size() == 1 ? args[0] : std::string_view{};
      const std::size_t dot = target.find('.');
      if (args.size() != 1 || dot == 0 || dot == std::string_view::npos || dot + 1 == target.size() ||
          target.find('.', dot + 1) != std::string_view::npos) {
        return Needs(word, "<Form>.<Operation>, such as 'call MenuForm.OnStartGameBtnClick'", rest);
      }
      action.name = target.substr(0, dot);
      action.operation = target.substr(dot + 1);
      return {};
    }
    case Kind::Axes: {
      if (args.size() != 2)
        return Needs(word, "two numbers, the turn and the forward axis, such as 'axes 0 1'", rest);
      float values[2] = {};
      for (std::size_t i = 0; i < 2; ++i) {
        // Both ends of the range are allowed. The action's axes are set only after both values
        // have passed.
        if (!ParseNumber(args[i], values[i]) || values[i] < -1.0f || values[i] > 1.0f) {
          return name + " values are numbers from -1 to 1, not " + Quoted(args[i]);
        }
      }
      action.horizontal = values[0];
      action.vertical = values[1];
      return {};
    }
    case Kind::Press:
      if (args.size() != 1)
        return Needs(word, "one input button name, such as 'press UI.Submit' or 'press AttackBtn'", rest);
      action.name = args[0];
      return {};
    case Kind::Native: {
      // Splits off only the first word instead of using `args`, so blanks inside the argument
      // survive: "native Name a  b" passes "a  b" with both spaces.
      std::string_view remaining = rest;
      const std::string_view entryPoint = TakeWord(remaining);
      if (entryPoint.empty())
        return Needs(word, "an entry point name, such as 'native MsgProcess 10002'", rest);
      action.name = entryPoint;
      action.argument = remaining;
      return {};
    }
    case Kind::Wait:
    case Kind::Timeout: {
      const bool isWait = action.kind == Kind::Wait;
      double seconds = 0.0;
      // A wait of 0 ends at once and is allowed. A timeout of 0 is refused, since ScriptRunner
      // would then fail a condition wait at its first check.
      if (args.size() != 1 || !ParseNumber(args[0], seconds) || seconds < 0.0 ||
          (!isWait && seconds == 0.0)) {
        return Needs(word,
                     isWait ? "a number of seconds of game time (0 or more)" : "a number of seconds above 0",
                     rest);
      }
      action.seconds = seconds;
      return {};
    }
    case Kind::WaitFrames:
      // Writes straight into the action; when the check fails, ParseScript drops that action.
      if (args.size() != 1 || !ParseNumber(args[0], action.frames) || action.frames < 0) {
        return Needs(word, "a whole number of frames (0 or more)", rest);
      }
      return {};
    case Kind::Quit:
      if (!args.empty()) return name + " takes nothing, not " + Quoted(rest);
      return {};
  }
  // Reached only by a kind without a case above. The text is not empty, so ParseScript reports it
  // as an error.
  return "unhandled action " + name;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number matches the line in an
    // editor.
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

    // A '#' cuts the line wherever it stands, even inside an argument: "axes 0 1 # go" becomes
    // "axes 0 1". Without one, find gives npos and the whole line is kept.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;

    ScriptAction action;
    action.line = lineNumber;
    action.source = line;
    std::string_view rest = line;
    const std::string_view word = TakeWord(rest);
    const ActionName* known = nullptr;
    for (const ActionName& candidate : ActionNames) {
      if (candidate.word == word) known = &candidate;
    }
    if (known == nullptr) {
      result.errorLine = lineNumber;
      result.error = "unknown action " + Quoted(word) +
                     " (the actions are wait-form, call, axes, press, native, wait, wait-frames, "
                     "wait-procedure, timeout and quit)";
      return result;
    }
    action.kind = known->kind;
    std::string reason = ReadArguments(action, word, rest);
    if (!reason.empty()) {
      // The actions read before the bad line stay in the result, so a caller must ask Ok() before
      // using the script.
      result.errorLine = lineNumber;
      result.error = std::move(reason);
      return result;
    }
    result.script.actions.push_back(std::move(action));
  }
  return result;
}

// `script` is replaced only on success and `message` set only on failure, so a failed load leaves
// the caller's script as it was.
bool LoadScriptFile(const std::string& path, Script& script, std::string& message) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    message = "zavrin: can not read the script '" + path + "'.";
    return false;
  }
  ScriptParseResult parsed = ParseScript(*text);
  if (!parsed.Ok()) {
    message =
        "zavrin: script '" + path + "' line " + std::to_string(parsed.errorLine) + ": " + parsed.error + ".";
    return false;
  }
  script = std::move(parsed.script);
  return true;
}

}  // namespace Zavrin::App
