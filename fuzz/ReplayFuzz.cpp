// libFuzzer target: the replay file (what --replay reads) through ParseReplay.
//
// What must hold for any input: no crash, no sanitizer report; a text that is refused names a
// line of the text (or the one after its last, for a text that ends before the header); a
// text that reads is written back by ReplayText into a text that reads as the same replay, and
// that text is canonical: read and written again it does not change. Frames never go back, and
// the end frame (when there is one) is not before the last event.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/replay/ReplayFormat.h"

namespace {

using namespace Zavrin::App;
using Fuzz::Require;

int LineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReplayParseResult parsed = ParseReplay(text);
  if (!parsed.Ok()) {
    Require(parsed.errorLine >= 1 && parsed.errorLine <= LineCount(text),
            "a refusal names no line of the text");
    return 0;
  }
  const Replay& replay = parsed.replay;
  for (std::size_t i = 1; i < replay.events.size(); ++i)
    Require(replay.events[i - 1].frame <= replay.events[i].frame, "frames go back");
  if (replay.lastFrame && !replay.events.empty())
    Require(*replay.lastFrame >= replay.events.back().frame, "the end comes before the last event");

  const std::string written = ReplayText(replay);
  const ReplayParseResult again = ParseReplay(written);
  Require(again.Ok(), "a written replay does not read");
  Require(!again.droppedPartialLine, "a written replay ends inside a line");
  Require(again.replay == replay, "a written replay reads as another replay");
  Require(ReplayText(again.replay) == written, "the written text is not canonical");
  return 0;
}
