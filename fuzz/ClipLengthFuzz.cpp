// libFuzzer target: encoded audio through ReadClipLength, which the headless backend runs on
// every clip it loads.
//
// What must hold for any input: no crash, no sanitizer report (no read past the bytes), and
// a length that is given is a number of seconds that is neither negative nor NaN.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzSupport.h"
#include "framework/sound/ClipLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<float> length = Framework::ReadClipLength(bytes)) {
    Fuzz::Require(!std::isnan(*length) && *length >= 0.0f, "a clip length that is not a number of seconds");
  }
  return 0;
}
