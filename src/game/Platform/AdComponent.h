#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"
#include "game/Platform/AppPlatform.h"
#include "game/Platform/INativeLayer.h"
#include "game/Platform/SimulatedAdScreen.h"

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

  /// Tells whether whoever asked for a video still waits for its reward.
  using StillWaiting = std::function<bool()>;
  /// args: the reward key ("10002", "9003" ...). `stillWaiting`, when given, is asked when the
  /// video pays out; a payout nobody waits for any more counts as unclaimed.
  bool ShowRewardedVideoAd(const std::vector<std::string>& args, StillWaiting stillWaiting = {});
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
  /// Videos asked for while one for the same reward key was still playing: a second press that
  /// costs the player a second video.
  int RepeatedRewardedVideoRequests() const { return m_RepeatedRequests; }
  /// Watched videos whose reward arrived when whoever asked for it no longer waited.
  int UnclaimedRewards() const { return m_UnclaimedRewards; }
  /// Videos asked for whose reward has not come yet.
  std::size_t RewardedVideosPlaying() const { return m_Playing.size(); }
  /// What the simulated native layer has on the screen; nothing with another native layer.
  SimulatedAdScreen Screen() const;

 protected:
  /// Lets the native layer deliver what it owes (rewards after their delay).
  void Update() override;

 private:
  void MakePlatform();
  Engine::Object& FrameworkRoot() const;
  void EnsureNativeMsgReceiver();
  void EnsureAndroidAdHelper();
  /// A watched video's reward: into the receiver, settled against the request it pays for.
  void PayOut(std::string_view key);

  struct PlayingVideo {
    std::string key;
    StillWaiting stillWaiting;
  };

  std::unique_ptr<IPlatform> m_CurrentGamePlatform;
  Engine::ComponentRef<NativeMsgReceiver> m_NativeMsgReceiver;
  std::shared_ptr<INativeLayer> m_NativeLayer;
  bool m_Initialized = false;
  int m_RewardedVideoRequests = 0;
  int m_InterstitialRequests = 0;
  std::string m_LastRewardKey;
  std::vector<PlayingVideo> m_Playing;  // oldest request first
  int m_RepeatedRequests = 0;
  int m_UnclaimedRewards = 0;
};

}  // namespace MyGameNameSpace
