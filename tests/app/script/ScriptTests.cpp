/*
 * Parses script text and checks the resulting actions, the accepted edge values, the reasons for
 * refusals and the messages for files. ParseScript turns text into a list of actions or into one
 * error with its line number. LoadScriptFile does the same for a path and puts the path and line
 * into a message ready to print. Line numbers count the lines of the text, not the actions, so
 * that a message leads to the right place in an editor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script/Script.h"
#include "support/ScratchFolder.h"

namespace Zavrin::App {
namespace {

using Kind = ScriptAction::Kind;

TEST(Script, ReadsEveryActionWithItsArguments) {
  const ScriptParseResult r = ParseScript(
      "# a whole-line comment\n"
      "\n"
      "wait-form MenuForm\n"
      "  call MenuForm.OnStartGameBtnClick   # trailing comment\n"
      "axes -0.5 +1\n"
      "native MsgProcess 10002 extra words\n"
      "native Quit\n"
      "wait 3.0\r\n"
      "wait-frames 12\n"
      "wait-procedure Zavrin::ProcedureMenu\n"
      "timeout 5\n"
      "press UI.Submit\n"
      "quit");
  ASSERT_TRUE(r.Ok()) << r.error;
  const std::vector<ScriptAction>& a = r.script.actions;
  // The text has 13 lines; the comment and the blank line give no action, which leaves 11.
  ASSERT_EQ(a.size(), 11u);

  EXPECT_EQ(a[0].kind, Kind::WaitForm);
  EXPECT_EQ(a[0].name, "MenuForm");
  EXPECT_EQ(a[0].line, 3);

  EXPECT_EQ(a[1].kind, Kind::Call);
  EXPECT_EQ(a[1].name, "MenuForm");
  EXPECT_EQ(a[1].operation, "OnStartGameBtnClick");
  // The indentation is gone as well as the comment.
  EXPECT_EQ(a[1].source, "call MenuForm.OnStartGameBtnClick")
      << "messages quote the action without its comment";

  EXPECT_EQ(a[2].kind, Kind::Axes);
  EXPECT_FLOAT_EQ(a[2].horizontal, -0.5f);
  // Written as "+1" in the script: a leading plus sign is allowed.
  EXPECT_FLOAT_EQ(a[2].vertical, 1.0f);

  EXPECT_EQ(a[3].kind, Kind::Native);
  EXPECT_EQ(a[3].name, "MsgProcess");
  EXPECT_EQ(a[3].argument, "10002 extra words") << "the argument is the rest of the line";
  EXPECT_EQ(a[4].name, "Quit");
  EXPECT_EQ(a[4].argument, "");

  EXPECT_EQ(a[5].kind, Kind::Wait);
  // This line ends in "\r\n". The carriage return has to be dropped, or "3.0" would be followed by
  // a stray character and refused like "3s".
  EXPECT_DOUBLE_EQ(a[5].seconds, 3.0);
  EXPECT_EQ(a[5].line, 8);
  EXPECT_EQ(a[6].kind, Kind::WaitFrames);
  EXPECT_EQ(a[6].frames, 12);
  EXPECT_EQ(a[7].kind, Kind::WaitProcedure);
  EXPECT_EQ(a[7].name, "Zavrin::ProcedureMenu");
  EXPECT_EQ(a[8].kind, Kind::Timeout);
  EXPECT_DOUBLE_EQ(a[8].seconds, 5.0);
  EXPECT_EQ(a[9].kind, Kind::Press);
  EXPECT_EQ(a[9].name, "UI.Submit");
  EXPECT_EQ(a[10].kind, Kind::Quit);
  // The last line has no line break and must still be read.
  EXPECT_EQ(a[10].line, 13);
}

TEST(Script, AcceptsTheEdgesOfEachValue) {
  // A wait of 0 is valid, while a timeout of 0 is among the refusals below. Tabs separate words
  // just as spaces do.
  const char* good[] = {
      "axes -1 1",
      "axes 0 0",
      "wait 0",
      "wait 0.25",
      "wait-frames 0",
      "timeout 0.5",
      "wait-form MenuForm # a comment with # inside",
      "\t wait-form\tMenuForm\t",
      "",  // an empty script is a valid script
  };
  for (const char* line : good) {
    const ScriptParseResult r = ParseScript(line);
    EXPECT_TRUE(r.Ok()) << "'" << line << "': " << r.error;
  }
}

TEST(Script, RefusesALineItDoesNotUnderstandAndNamesIt) {
  struct Case {
    const char* line;
    const char* reason;  // a fragment of the reason
  };
  // Action names are case-sensitive, and a number must fill its whole word. "1e999" is too large
  // for a double and is refused instead of becoming an endless wait.
  const Case cases[] = {
      {"fly away", "unknown action 'fly'"},
      {"Wait 3", "unknown action 'Wait'"},
      {"wait-form", "'wait-form' needs one form logic name"},
      {"wait-form MenuForm LevelForm", "not 'MenuForm LevelForm'"},
      {"call MenuForm", "'call' needs <Form>.<Operation>"},
      {"call .OnStart", "<Form>.<Operation>"},
      {"call MenuForm.", "<Form>.<Operation>"},
      {"call Menu.Form.Op", "<Form>.<Operation>"},
      {"call MenuForm.A MenuForm.B", "<Form>.<Operation>"},
      {"press", "'press' needs one input button name"},
      {"press UI.Up UI.Down", "'press' needs one input button name"},
      {"axes 0", "'axes' needs two numbers"},
      {"axes 0 1 2", "'axes' needs two numbers"},
      {"axes 0 fast", "'axes' values are numbers from -1 to 1, not 'fast'"},
      {"axes 1.5 0", "not '1.5'"},
      {"axes 0 nan", "not 'nan'"},
      {"axes inf 0", "not 'inf'"},
      {"native", "'native' needs an entry point name"},
      {"wait", "'wait' needs a number of seconds of game time"},
      {"wait -1", "not '-1'"},
      {"wait 3s", "not '3s'"},
      {"wait 1e999", "not '1e999'"},
      {"wait-frames 1.5", "'wait-frames' needs a whole number of frames"},
      {"wait-frames -2", "not '-2'"},
      {"wait-procedure", "'wait-procedure' needs one procedure class name"},
      {"timeout 0", "'timeout' needs a number of seconds above 0, not '0'"},
      {"timeout never", "not 'never'"},
      {"quit now", "'quit' takes nothing, not 'now'"},
  };
  for (const Case& c : cases) {
    const ScriptParseResult r = ParseScript(std::string("wait-form MenuForm\n\n") + c.line + "\nquit\n");
    EXPECT_FALSE(r.Ok()) << c.line;
    EXPECT_EQ(r.errorLine, 3) << c.line;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.line << ": " << r.error;
  }
}

TEST(Script, AFileThatCanNotBeReadOrParsedGivesTheLineToPrint) {
  ::Testing::ScratchFolder folder("zavrin-script");
  Script script;
  std::string message;

  folder.Write("good.txt", "wait-form MenuForm\nquit\n");
  ASSERT_TRUE(LoadScriptFile((folder / "good.txt").string(), script, message)) << message;
  EXPECT_EQ(script.actions.size(), 2u);

  folder.Write("bad.txt", "wait-form MenuForm\n# fine\nwait soon\n");
  // The message quotes the full path, so the expected text is built from it.
  const std::string bad = (folder / "bad.txt").string();
  EXPECT_FALSE(LoadScriptFile(bad, script, message));
  EXPECT_EQ(message, "zavrin: script '" + bad +
                         "' line 3: 'wait' needs a number of seconds of game time (0 or more), not 'soon'.");

  // On some systems a folder can be opened like a file and fails only when read, so it is tried
  // next to a missing path. Neither message has a line number, as no line was reached.
  for (const std::string& path : {(folder / "missing.txt").string(), folder.Path().string()}) {
    EXPECT_FALSE(LoadScriptFile(path, script, message)) << path;
    EXPECT_EQ(message, "zavrin: can not read the script '" + path + "'.");
  }
}

}  // namespace
}  // namespace Zavrin::App
