#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Platform/AppPlatform.h"

namespace MyGameNameSpace {

/// The game's side of the advertisement and quit bridge to the phone's native layer. Forms
/// call it for rewarded videos (one argument: the reward key), interstitials (no argument)
/// and quitting. Until the native bridge is in place there is no platform object: calls are
/// logged and answered with false, and the engine is allowed to quit by itself.
class AdComponent : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "AdComponent"; }

  bool m_IsWhitePackage = false;
  AppPlatform m_CurrentPlatformType = AppPlatform::Android;
  GamePlatform m_CurrentGamePlatformType = GamePlatform::Google;
  /// Every rewarded video request also grants its reward at once (testing).
  bool m_SimulatedRewards = false;

  /// Once, from the launch procedure's language step.
  void Init();
  bool IsInitialized() const { return m_Initialized; }

  /// args: the reward key ("10002", "9003" ...).
  bool ShowRewardedVideoAd(const std::vector<std::string>& args);
  /// args: empty.
  bool ShowInterstitialAd(const std::vector<std::string>& args = {});
  /// Whether the game may close itself (else it asks the native side through Quit).
  bool AllowVeltaQuit() const;
  /// Asks the native side to quit, with the current language's number.
  bool Quit();

  /// Rewarded-video and interstitial requests so far (tests, run summaries).
  int RewardedVideoRequests() const { return m_RewardedVideoRequests; }
  int InterstitialRequests() const { return m_InterstitialRequests; }
  const std::string& LastRewardKey() const { return m_LastRewardKey; }

 private:
  bool m_Initialized = false;
  int m_RewardedVideoRequests = 0;
  int m_InterstitialRequests = 0;
  std::string m_LastRewardKey;
};

}  // namespace MyGameNameSpace
