#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zavrin::App {

/// One line of a headless script. Every action waits for the one before it.
struct ScriptAction {
  enum class Kind {
    WaitForm,       // wait-form <LogicName>
    Call,           // call <LogicName>.<Operation>
    Axes,           // axes <horizontal> <vertical>
    Press,          // press <InputButton>: held for one step, as a tap of its key
    Native,         // native <EntryPoint> [argument]
    Wait,           // wait <seconds of game time>
    WaitFrames,     // wait-frames <n>
    WaitProcedure,  // wait-procedure <ClassName>
    Timeout,        // timeout <seconds of real stepped time>
    Quit,           // quit
  };

  Kind kind = Kind::Quit;
  int line = 0;        // 1-based line in the script
  std::string source;  // the action as written, without its comment
  std::string name;    // form logic name, entry point or procedure class
  std::string operation;
  std::string argument;  // native argument, possibly empty
  double seconds = 0.0;  // wait, timeout
  std::int64_t frames = 0;
  float horizontal = 0.0f;
  float vertical = 0.0f;

  /// The action waits for something to come true and fails the run if it does not.
  bool IsConditionWait() const { return kind == Kind::WaitForm || kind == Kind::WaitProcedure; }
};

struct Script {
  std::vector<ScriptAction> actions;
};

struct ScriptParseResult {
  Script script;
  int errorLine = 0;  // 1-based line of the first error
  std::string error;  // empty when the whole text was understood
  bool Ok() const { return error.empty(); }
};

/// Reads a script: one action a line, `#` starts a comment (also after an action), blank lines
/// are skipped, lines may end in "\r\n". Stops at the first line it does not understand.
ScriptParseResult ParseScript(std::string_view text);

/// Reads and parses the script file. On failure `message` is the full line to print:
/// "zavrin: script 'FILE' line N: <reason>" (or that the file could not be read).
bool LoadScriptFile(const std::string& path, Script& script, std::string& message);

}  // namespace Zavrin::App
