/*
 * Covers the text form of a recorded run in both directions: ReplayText writes a Replay,
 * ParseReplay reads it back, and LoadReplayFile does the reading from disk with messages for a
 * person. The text is a version line, header lines, events in frame order and an optional end
 * line. Reading is strict, with an error and line number for whatever does not fit, except that a
 * last line without its line break is dropped and reported apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/ReplayFormat.h"
#include "support/ScratchFolder.h"

namespace Zavrin::App {
namespace {

using Kind = ReplayEvent::Kind;

// Fills in only what every event has. The caller sets the fields its kind uses and leaves the rest
// at their defaults, which matters because whole events are compared after a round trip.
ReplayEvent Make(std::int64_t frame, Kind kind) {
  ReplayEvent e;
  e.frame = frame;
  e.kind = kind;
  return e;
}

// One event of every kind, with the awkward values a run can produce: reals that need every
// digit, names with blanks and '%', an empty sender, a native argument with spaces.
Replay EveryKind() {
  Replay replay;
  // The largest unsigned 64-bit value; going through a signed integer or a double would not bring
  // it back.
  replay.seed = 18446744073709551615ull;
  replay.screenWidth = 1280.0f;
  replay.screenHeight = 720.0f;
  replay.adDelaySeconds = 1.5;
  // The top hex digit is 0, so a writer that drops leading zeros would shorten it.
  replay.settingsHash = 0x0123456789abcdefull;

  ReplayEvent axis = Make(1, Kind::Axis);
  axis.name = "Horizontal";
  axis.x = 0.1f + 0.2f;  // no short decimal
  ReplayEvent off = Make(1, Kind::AxisOff);
  off.name = "Vertical";
  ReplayEvent button = Make(2, Kind::Button);
  button.name = "Attack";
  button.pressed = true;
  ReplayEvent pointer = Make(2, Kind::Pointer);
  pointer.id = 3;
  pointer.x = 640.25f;
  pointer.y = -1.0e-7f;
  pointer.pressed = true;
  pointer.button = 2;
  ReplayEvent gone = Make(3, Kind::PointerOff);
  gone.id = 3;
  ReplayEvent stick = Make(3, Kind::Stick);
  stick.id = 1;
  stick.x = -0.70710677f;
  stick.y = 0.70710677f;
  ReplayEvent op = Make(40, Kind::Operation);
  op.name = "LevelForm";
  op.argument = "OnLevelBtnClick";
  // Blanks would split the name into several tokens and '%' starts an escape, so both have to be
  // escaped on the way out.
  op.sender = "Panel/Level 3 %done#2";
  ReplayEvent toggle = Make(40, Kind::Operation);
  toggle.name = "GameForm";
  toggle.argument = "OnToggleValueChange";
  toggle.sender = "Sound";
  toggle.toggleOn = false;
  ReplayEvent bareToggle = toggle;
  // The on/off value is written after the sender, so an empty sender must still take up a place in
  // the line, or the value would be read as the sender.
  bareToggle.sender = "";
  bareToggle.toggleOn = true;
  ReplayEvent plainOp = Make(40, Kind::Operation);
  plainOp.name = "MenuForm";
  plainOp.argument = "OnStartGameBtnClick";
  ReplayEvent native = Make(41, Kind::Native);
  native.name = "MsgProcess";
  // Holds both blanks and a tab, and all of them must come back unchanged.
  native.argument = "10002 extra\twords";
  ReplayEvent bare = Make(41, Kind::Native);
  bare.name = "Relife";
  ReplayEvent message = Make(99, Kind::Message);
  message.name = "10001";
  ReplayEvent screen = Make(100, Kind::Screen);
  screen.x = 1920.0f;
  screen.y = 1080.0f;
  // Frames may repeat but never go down in this list, because the parser refuses an event earlier
  // than the one before it.
  replay.events = {axis,   off,        button,  pointer, gone, stick,   op,
                   toggle, bareToggle, plainOp, native,  bare, message, screen};
  // Must not be lower than the last event's frame, here 100, or the parser refuses the end line.
  replay.lastFrame = 3000;
  return replay;
}

TEST(ReplayFormat, EveryKindOfEventReadsBackExactly) {
  const Replay replay = EveryKind();
  const std::string text = ReplayText(replay);
  const ReplayParseResult parsed = ParseReplay(text);
  ASSERT_TRUE(parsed.Ok()) << "line " << parsed.errorLine << ": " << parsed.error << "\n" << text;
  // Compares whole replays with no tolerance, so each real must be written with enough digits to
  // give the same value again.
  EXPECT_EQ(parsed.replay, replay) << text;
  EXPECT_FALSE(parsed.droppedPartialLine);
  EXPECT_EQ(ReplayText(parsed.replay), text) << "the text is canonical: written again, it is the same";
}

// Pins the exact text, which a round trip alone can't do: a change made to writer and reader alike
// would pass there but break replays already saved. The settings hash is not set here and so has
// no line, while the ad delay is written even at 0.
TEST(ReplayFormat, LinesAreTheDocumentedOnes) {
  Replay replay;
  replay.seed = 7;
  replay.screenWidth = 1920;
  replay.screenHeight = 1080;
  ReplayEvent axis = Make(5, Kind::Axis);
  axis.name = "Horizontal";
  axis.x = -0.5f;
  ReplayEvent op = Make(9, Kind::Operation);
  op.name = "GameForm";
  op.argument = "OnPlayerAttack1";
  op.sender = "Attack";
  replay.events = {axis, op};
  replay.lastFrame = 12;
  EXPECT_EQ(ReplayText(replay),
            "zavrin-replay 1\n"
            "seed 7\n"
            "screen 1920 1080\n"
            "ad-delay 0\n"
            "5 axis Horizontal -0.5\n"
            "9 op GameForm OnPlayerAttack1 Attack\n"
            "end 12\n");
}

// Mixes both kinds of line end. If the carriage return were kept, the button's last token would be
// "1\r" and not a valid 0 or 1. Comments may be indented and may stand before the version line.
TEST(ReplayFormat, ReadsCommentsBlankLinesAndWindowsLineEnds) {
  const ReplayParseResult parsed = ParseReplay(
      "# recorded by hand\r\n"
      "zavrin-replay 1\r\n"
      "\r\n"
      "seed 3\r\n"
      "  # the first frame\n"
      "1 button Up 1\r\n"
      "1 native AddExp\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(parsed.replay.seed, 3u);
  ASSERT_EQ(parsed.replay.events.size(), 2u);
  EXPECT_EQ(parsed.replay.events[0].name, "Up");
  EXPECT_TRUE(parsed.replay.events[0].pressed);
  EXPECT_EQ(parsed.replay.events[1].argument, "");
  EXPECT_FALSE(parsed.replay.lastFrame) << "a run that was killed has no end line";
}

TEST(ReplayFormat, AHalfWrittenLastLineIsLeftOut) {
  // "0.2" of a value that was being written as "0.25" would give the game another number.
  const ReplayParseResult parsed =
      ParseReplay("zavrin-replay 1\n4 axis Horizontal 0.5\n5 axis Horizontal 0.2");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  // The missing line break is what marks the line as unfinished, since "5 axis Horizontal 0.2"
  // would read without complaint. The parse still succeeds, and this flag is the only sign of the
  // loss.
  EXPECT_TRUE(parsed.droppedPartialLine);
  ASSERT_EQ(parsed.replay.events.size(), 1u);
  EXPECT_EQ(parsed.replay.events[0].frame, 4);
}

// Each text except the empty one ends in a line break; without it the faulty last line would be
// dropped instead of refused. Lines count from 1, and the order rules are tested too: headers
// before events, frames from 1 upwards, nothing after the end line.
TEST(ReplayFormat, RefusesWhatItDoesNotUnderstandNamingTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;  // a part of the error
  };
  const Case cases[] = {
      {"", 1, "not a replay"},
      {"zavrin-script 1\n", 1, "not a replay"},
      {"zavrin-replay 2\n", 1, "version 2"},
      {"zavrin-replay 1\nseed -1\n", 2, "seed"},
      {"zavrin-replay 1\nseed 1 2\n", 2, "seed"},
      {"zavrin-replay 1\nscreen 1280\n", 2, "screen"},
      {"zavrin-replay 1\nad-delay -1\n", 2, "ad-delay"},
      {"zavrin-replay 1\nsettings 12345\n", 2, "settings"},
      {"zavrin-replay 1\ncolour blue\n", 2, "unknown header line 'colour'"},
      {"zavrin-replay 1\n1 axis Horizontal 0\nseed 2\n", 3, "after the first event"},
      {"zavrin-replay 1\n0 axis Horizontal 0\n", 2, "frame 0 is out of range"},
      {"zavrin-replay 1\n99999999999999999999 axis H 0\n", 2, "is out of range"},
      {"zavrin-replay 1\n5 axis H 0\n4 axis H 1\n", 3, "frame 4 comes after frame 5"},
      {"zavrin-replay 1\n5\n", 2, "has no event"},
      {"zavrin-replay 1\n5 jump\n", 2, "unknown event 'jump'"},
      {"zavrin-replay 1\n5 axis Horizontal\n", 2, "axis <name> <value>"},
      {"zavrin-replay 1\n5 axis Horizontal nan\n", 2, "axis <name> <value>"},
      {"zavrin-replay 1\n5 axis Horizontal inf\n", 2, "axis <name> <value>"},
      {"zavrin-replay 1\n5 axis % 1\n", 2, "axis <name> <value>"},
      {"zavrin-replay 1\n5 button Attack 2\n", 2, "button <name> <0|1>"},
      {"zavrin-replay 1\n5 pointer 0 1 2 1 3\n", 2, "pointer <id>"},
      {"zavrin-replay 1\n5 pointer -1 1 2 1 0\n", 2, "pointer <id>"},
      {"zavrin-replay 1\n5 stick 0 1\n", 2, "stick <index> <x> <y>"},
      {"zavrin-replay 1\n5 op MenuForm\n", 2, "op <form> <operation>"},
      {"zavrin-replay 1\n5 op GameForm OnToggle Sound 2\n", 2, "op <form> <operation> [sender [0|1]]"},
      {"zavrin-replay 1\n5 op GameForm OnToggle Sound 1 more\n", 2, "op <form> <operation>"},
      {"zavrin-replay 1\n5 op Menu%2 Go\n", 2, "op <form> <operation>"},
      {"zavrin-replay 1\n5 op Menu%zz Go\n", 2, "op <form> <operation>"},
      {"zavrin-replay 1\n5 native\n", 2, "native <entry point>"},
      {"zavrin-replay 1\n5 msg\n", 2, "msg <key>"},
      {"zavrin-replay 1\n5 screen -1 10\n", 2, "screen <width> <height>"},
      {"zavrin-replay 1\n5 axis H 0\nend 4\n", 3, "comes before the last event"},
      {"zavrin-replay 1\nend 4\n1 axis H 0\n", 3, "nothing may follow"},
      {"zavrin-replay 1\nend\n", 2, "end <frame>"},
  };
  for (const Case& c : cases) {
    const ReplayParseResult parsed = ParseReplay(c.text);
    EXPECT_FALSE(parsed.Ok()) << c.text;
    // For a fault of order, such as frame 4 after frame 5, the line named is the later one.
    EXPECT_EQ(parsed.errorLine, c.line) << c.text << parsed.error;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.text << " gave: " << parsed.error;
  }
}

TEST(ReplayFormat, TokensEscapeWhatALineCanNotHold) {
  struct Case {
    std::string name;
    std::string token;
  };
  // A lone '%' stands for the empty name, which would otherwise leave no token at all. The name
  // with the zero byte is given its length of 6, because a string built from the bare literal
  // would stop after the "a".
  const Case cases[] = {
      {"", "%"},
      {"Plain", "Plain"},
      {"two words", "two%20words"},
      {"100%", "100%25"},
      {std::string("a\0b\n\t\x7f", 6), "a%00b%0A%09%7F"},
      {"\xe6\x8c\x89", "\xe6\x8c\x89"},  // UTF-8 passes as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeReplayToken(c.name), c.token);
    EXPECT_EQ(UnescapeReplayToken(c.token), c.name) << c.token;
  }
  // A '%' needs two hex digits after it. It means the empty name only when it is the whole token,
  // so "x%" is refused.
  for (const char* broken : {"%4", "a%g0", "%%", "x%"}) EXPECT_FALSE(UnescapeReplayToken(broken)) << broken;
}

TEST(ReplayFormat, LoadingAFileNamesItInItsMessages) {
  ::Testing::ScratchFolder folder("zavrin-replay-format");
  Replay replay;
  std::string message;

  // The fault is on the third line: an operation event needs both a form and an operation.
  folder.Write("broken.replay", "zavrin-replay 1\nseed 1\n3 op MenuForm\n");
  const std::string broken = (folder / "broken.replay").string();
  EXPECT_FALSE(LoadReplayFile(broken, replay, message));
  EXPECT_EQ(message, "zavrin: replay '" + broken +
                         "' line 3: expected '<frame> op <form> <operation> [sender [0|1]]'.");

  EXPECT_FALSE(LoadReplayFile(folder.Path().string(), replay, message)) << "a folder is no replay";
  EXPECT_NE(message.find("can not read the replay"), std::string::npos);

  // Cut in the middle of the third line, as "msg 100" could have been the start of a longer key.
  folder.Write("cut.replay", "zavrin-replay 1\nseed 9\n3 msg 100");
  EXPECT_TRUE(LoadReplayFile((folder / "cut.replay").string(), replay, message));
  EXPECT_EQ(replay.seed, 9u);
  EXPECT_TRUE(replay.events.empty());
  // Loading succeeded and still left a message, so callers must go by the return value and not by
  // whether the message is empty.
  EXPECT_NE(message.find("last line was cut off"), std::string::npos) << message;
}

}  // namespace
}  // namespace Zavrin::App
