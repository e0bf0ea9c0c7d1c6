#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"
#include "game/Platform/AppPlatform.h"
#include "game/Platform/INativeLayer.h"

namespace MyGameNameSpace {

class IPlatform;
class NativeMsgReceiver;

/// The game's side of the advertisement and quit bridge to the phone's native layer. Forms
/// call it for rewarded videos (one argument: the reward key), interstitials (no argument)
/// and quitting; the platform object turns each call into a native method call, and the
/// native layer's rewards come back through the NativeMsgReceiver on the framework's root.
///
/// The native layer is handed in (SetNativeLayer); without one, Init answers with a
/// SimulatedNativeLayer that pays out at once. Before Init (or on iOS, which has no platform
/// object) requests are refused and the game may close itself.
class AdComponent : public Engine::Behaviour {
 public:
  AdComponent();
  ~AdComponent() override;
  std::string_view TypeName() const override { return "AdComponent"; }

  bool m_IsWhitePackage = false;
  AppPlatform m_CurrentPlatformType = AppPlatform::Android;
  GamePlatform m_CurrentGamePlatformType = GamePlatform::Google;
  /// Every rewarded video request also grants its reward at once (testing).
  bool m_SimulatedRewards = false;

  /// Once, from the launch procedure's language step: logs the build flags, makes the
  /// platform object, finds or adds the message receiver and the native entry helper on the
  /// framework's root object.
  void Init();
  bool IsInitialized() const { return m_Initialized; }

  /// args: the reward key ("10002", "9003" ...).
  bool ShowRewardedVideoAd(const std::vector<std::string>& args);
  /// args: empty.
  bool ShowInterstitialAd(const std::vector<std::string>& args = {});
  /// Whether the game may close itself (else it asks the native side through Quit).
  bool AllowVeltaQuit();
  /// Asks the native side to quit, with the current language's number.
  bool Quit();

  /// The stored receiver while it exists, else the first one in the world (then stored).
  NativeMsgReceiver* GetNativeMsgReceiver();
  IPlatform* CurrentGamePlatform() const { return m_CurrentGamePlatform.get(); }

  /// The native layer every platform call goes to; replaces the current one at any time.
  void SetNativeLayer(std::shared_ptr<INativeLayer> nativeLayer);
  INativeLayer* NativeLayer() const { return m_NativeLayer.get(); }
  /// Answers the native calls with a SimulatedNativeLayer whose videos pay out after
  /// `rewardDelaySeconds` real seconds, into this component's receiver; what it plays is
  /// drawn over the forms by a SimulatedAdOverlay.
  void UseSimulatedNativeLayer(double rewardDelaySeconds);

  /// Rewarded-video and interstitial requests so far (tests, run summaries).
  int RewardedVideoRequests() const { return m_RewardedVideoRequests; }
  int InterstitialRequests() const { return m_InterstitialRequests; }
  const std::string& LastRewardKey() const { return m_LastRewardKey; }

 protected:
  /// Lets the native layer deliver what it owes (rewards after their delay).
  void Update() override;

 private:
  void MakePlatform();
  Engine::Object& FrameworkRoot() const;
  void EnsureNativeMsgReceiver();
  void EnsureAndroidAdHelper();

  std::unique_ptr<IPlatform> m_CurrentGamePlatform;
  Engine::ComponentRef<NativeMsgReceiver> m_NativeMsgReceiver;
  std::shared_ptr<INativeLayer> m_NativeLayer;
  bool m_Initialized = false;
  int m_RewardedVideoRequests = 0;
  int m_InterstitialRequests = 0;
  std::string m_LastRewardKey;
};

}  // namespace MyGameNameSpace
