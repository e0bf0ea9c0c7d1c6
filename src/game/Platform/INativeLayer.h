#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace MyGameNameSpace {

/// One argument of a native call: a text (a reward key) or a whole number (a language number).
using NativeArgument = std::variant<std::string, int>;
using NativeArgs = std::vector<NativeArgument>;

/// The text of an argument as the logs show it.
std::string NativeArgumentText(const NativeArgument& argument);

/// What a native method gave back: its whole-number result (0 for a method that returns
/// nothing), or the message of the error it raised.
struct NativeResult {
  int value = 0;
  std::optional<std::string> error;

  bool Ok() const { return !error.has_value(); }
  static NativeResult Value(int v) { return {v, std::nullopt}; }
  static NativeResult Error(std::string message) { return {0, std::move(message)}; }
};

/// The phone's side of the bridge: methods of the current activity, called by name. A phone
/// build reaches them through its native glue; the desktop and headless builds answer with
/// SimulatedNativeLayer, tests with a scripted fake.
class INativeLayer {
 public:
  virtual ~INativeLayer() = default;

  /// Calls the activity's instance method `method` with `args`.
  virtual NativeResult Call(std::string_view method, const NativeArgs& args) = 0;
  /// Once a frame with the real (unscaled) seconds of the frame: a layer that answers later
  /// (a reward paid out after the video) does it from here, on the game's thread.
  virtual void Update(float /*realSeconds*/) {}
};

}  // namespace MyGameNameSpace
