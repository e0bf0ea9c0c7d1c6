/*
 * Turns the ad component's requests into calls by method name on the native layer. Call and
 * CallInt both go through Invoke, the one place that handles a null layer and logs errors; they
 * then reduce the result to a bool or a number. Quit first asks AllowVeltaQuit, and only on a
 * refusal does it send the request to the native side.
 */
#include "game/Platform/PlatformAndroid.h"

#include <charconv>

#include "framework/log/Log.h"
#include "game/Platform/AdMethodName.h"

namespace MyGameNameSpace {

namespace {

// The language number a quit request carries: a whole number, or a text holding one.
std::optional<int> AsInt(const NativeArgument& argument) {
  if (const int* number = std::get_if<int>(&argument)) return *number;
  const std::string& text = std::get<std::string>(argument);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number that fits an int: "12" gives 12, while "12a" stops before the
  // end, " 12" does not start with a digit, and an overflowing number sets ec.
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string NativeArgumentText(const NativeArgument& argument) {
  if (const int* number = std::get_if<int>(&argument)) return std::to_string(*number);
  return std::get<std::string>(argument);
}

PlatformAndroid::PlatformAndroid(std::shared_ptr<INativeLayer> nativeLayer, QuitApplication quitApplication)
    : m_NativeLayer(std::move(nativeLayer)), m_QuitApplication(std::move(quitApplication)) {}

// CallInt gives 0 for a failed call as well, and 0 means allowed, so without a native layer the
// game closes itself.
bool PlatformAndroid::AllowVeltaQuit() {
  const int v = CallInt(AdMethodName::AllowVeltaQuit);
  Framework::Log::Info("允许Velta退出？：{0}，返回值为：{1}", v == 0, v);
  return v == 0;
}

bool PlatformAndroid::ShowRewardedVideoAd(const NativeArgs& args) {
  return Call(AdMethodName::ShowRewardedVideoAd, args);
}

bool PlatformAndroid::ShowInterstitialAd(const NativeArgs& args) {
  return Call(AdMethodName::ShowInterstitialAd, args);
}

bool PlatformAndroid::Quit(const NativeArgs& args) {
  if (AllowVeltaQuit()) {
    // Counts as handled even when no quit callback was given.
    if (m_QuitApplication) m_QuitApplication();
    return true;
  }
  // Two or more arguments are dropped too, not just a missing one.
  if (args.size() != 1) return Call(AdMethodName::Quit);
  const std::optional<int> language = AsInt(args.front());
  if (!language) {
    Framework::Log::Warning(
        "The language number '{0}' of a quit request is no whole number; quitting without it.",
        NativeArgumentText(args.front()));
    return Call(AdMethodName::Quit);
  }
  return Call(AdMethodName::Quit, {*language});
}

bool PlatformAndroid::Call(std::string_view method, const NativeArgs& args) {
  return Invoke(method, args).Ok();
}

int PlatformAndroid::CallInt(std::string_view method, const NativeArgs& args) {
  const NativeResult result = Invoke(method, args);
  return result.Ok() ? result.value : 0;
}

NativeResult PlatformAndroid::Invoke(std::string_view method, const NativeArgs& args) {
  // A null layer becomes an ordinary error result, so it takes the same logging path as a failed
  // call.
  NativeResult result = m_NativeLayer != nullptr ? m_NativeLayer->Call(method, args)
                                                 : NativeResult::Error("no native layer is attached");
  if (!result.Ok()) {
    Framework::Log::Warning("调用Android层参数为【{0}】的方法【{1}】时发生错误：{2}", GetArgsStr(args),
                            method, *result.error);
  }
  return result;
}

std::string PlatformAndroid::GetArgsStr(const NativeArgs& args) {
  if (args.empty()) return "空";
  std::string text;
  // The arguments 7 and "a" give "7;a;".
  for (const NativeArgument& argument : args) text += NativeArgumentText(argument) + ";";
  return text;
}

}  // namespace MyGameNameSpace
