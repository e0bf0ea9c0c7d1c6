// libFuzzer target: headless scripts (one action a line, '#' comments).
//
// What must hold for any input: no crash, no sanitizer report; a script is read whole or stops
// at a line with a reason; every action read keeps its line number (increasing, within the
// text) and its source (trimmed, no comment, no line break); the values are in their ranges
// (axes -1..1, seconds finite and 0 or more, a timeout above 0, frames 0 or more); and the
// actions' sources, one a line, read as the same actions again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/script/Script.h"

namespace {

using Fuzz::Require;
using Zavrin::App::ParseScript;
using Zavrin::App::ScriptAction;
using Zavrin::App::ScriptParseResult;
using Kind = ScriptAction::Kind;

int LineCount(std::string_view text) {
  int lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines + 1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void CheckAction(const ScriptAction& action) {
  const std::string& source = action.source;
  Require(!source.empty(), "an action without its source");
  Require(!IsBlank(source.front()) && !IsBlank(source.back()), "a source that is not trimmed");
  Require(source.find('#') == std::string::npos, "a source that keeps its comment");
  Require(source.find('\n') == std::string::npos, "a source over two lines");
  switch (action.kind) {
    case Kind::WaitForm:
    case Kind::WaitProcedure:
    case Kind::Native:
    case Kind::Press:
      Require(!action.name.empty(), "an action without the name it waits for, calls or presses");
      break;
    case Kind::Call:
      Require(!action.name.empty() && !action.operation.empty(), "a call without form or operation");
      Require(action.name.find('.') == std::string::npos && action.operation.find('.') == std::string::npos,
              "a call whose form or operation holds a dot");
      break;
    case Kind::Axes:
      Require(action.horizontal >= -1.0f && action.horizontal <= 1.0f && action.vertical >= -1.0f &&
                  action.vertical <= 1.0f,
              "an axis value outside -1..1");
      break;
    case Kind::Wait:
      Require(std::isfinite(action.seconds) && action.seconds >= 0.0, "a wait that is not 0 seconds or more");
      break;
    case Kind::Timeout:
      Require(std::isfinite(action.seconds) && action.seconds > 0.0, "a timeout that is not above 0");
      break;
    case Kind::WaitFrames: Require(action.frames >= 0, "a negative number of frames"); break;
    case Kind::Quit: break;
  }
}

bool SameAction(const ScriptAction& a, const ScriptAction& b) {
  return a.kind == b.kind && a.source == b.source && a.name == b.name && a.operation == b.operation &&
         a.argument == b.argument && a.seconds == b.seconds && a.frames == b.frames &&
         a.horizontal == b.horizontal && a.vertical == b.vertical;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ScriptParseResult result = ParseScript(text);
  const int lines = LineCount(text);

  if (result.Ok()) {
    Require(result.errorLine == 0, "a whole script with an error line");
  } else {
    Require(result.errorLine >= 1 && result.errorLine <= lines, "an error line outside the text");
  }
  int previous = 0;
  for (const ScriptAction& action : result.script.actions) {
    Require(action.line > previous && action.line <= lines, "action lines out of order or outside the text");
    Require(result.Ok() || action.line < result.errorLine, "an action read past the failed line");
    previous = action.line;
    CheckAction(action);
  }

  std::string written;
  for (const ScriptAction& action : result.script.actions) written += action.source + "\n";
  const ScriptParseResult again = ParseScript(written);
  Require(again.Ok(), "the sources of the actions read do not read again");
  Require(again.script.actions.size() == result.script.actions.size(), "the sources read as other actions");
  for (std::size_t i = 0; i < again.script.actions.size(); ++i) {
    Require(SameAction(again.script.actions[i], result.script.actions[i]),
            "the sources read as other actions");
    Require(again.script.actions[i].line == static_cast<int>(i) + 1, "a line number that is not the line");
  }
  return 0;
}
