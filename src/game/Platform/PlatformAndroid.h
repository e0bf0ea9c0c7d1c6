#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/Platform/AppPlatformBase.h"

namespace MyGameNameSpace {

/// The platform object of a phone build: every operation is a method call on the phone's
/// current activity, made through the native layer. A call that raises an error is logged
/// with its arguments and reported as false (or 0); the game goes on without it.
class PlatformAndroid final : public AppPlatformBase {
 public:
  /// How the game closes itself when the native side allows it.
  using QuitApplication = std::function<void()>;

  /// A null layer makes every call fail with a logged warning.
  PlatformAndroid(std::shared_ptr<INativeLayer> nativeLayer, QuitApplication quitApplication);

  /// Asks "AllowVeltaQuit": true when it answers 0.
  bool AllowVeltaQuit() override;
  bool ShowRewardedVideoAd(const NativeArgs& args) override;
  bool ShowInterstitialAd(const NativeArgs& args) override;
  /// Closes the game itself when allowed (true); else asks "Quit" with the first argument as
  /// the language number (no argument when none is given or it is no whole number).
  bool Quit(const NativeArgs& args) override;

  /// Calls the activity's method; false (and a warning) when it raises an error.
  bool Call(std::string_view method, const NativeArgs& args = {});
  /// The same, returning the method's whole-number result; 0 (and a warning) on an error.
  int CallInt(std::string_view method, const NativeArgs& args = {});

  /// For logs: each argument's text followed by ";", or "空" for none.
  static std::string GetArgsStr(const NativeArgs& args);

  void SetNativeLayer(std::shared_ptr<INativeLayer> nativeLayer) { m_NativeLayer = std::move(nativeLayer); }
  INativeLayer* NativeLayer() const { return m_NativeLayer.get(); }

 private:
  NativeResult Invoke(std::string_view method, const NativeArgs& args);

  std::shared_ptr<INativeLayer> m_NativeLayer;
  QuitApplication m_QuitApplication;
};

}  // namespace MyGameNameSpace
