#include "game/Platform/AdComponent.h"

#include "framework/log/Log.h"

namespace MyGameNameSpace {

void AdComponent::Init() {
  Framework::Log::Info("白包：{0}", m_IsWhitePackage);
  Framework::Log::Info("模拟发送奖励：{0}", m_SimulatedRewards);
  Framework::Log::Info("当前游戏发布平台：{0}", AppPlatformName(m_CurrentPlatformType));
  Framework::Log::Info("当前游戏运营平台：{0}", GamePlatformName(m_CurrentGamePlatformType));
  m_Initialized = true;
}

bool AdComponent::ShowRewardedVideoAd(const std::vector<std::string>& args) {
  ++m_RewardedVideoRequests;
  m_LastRewardKey = args.empty() ? std::string() : args.front();
  Framework::Log::Info("Rewarded video requested with reward '{0}'.", m_LastRewardKey);
  return false;
}

bool AdComponent::ShowInterstitialAd(const std::vector<std::string>& /*args*/) {
  ++m_InterstitialRequests;
  Framework::Log::Debug("Interstitial advertisement requested.");
  return false;
}

// Without a native layer to ask, the game closes itself.
bool AdComponent::AllowVeltaQuit() const { return true; }

bool AdComponent::Quit() {
  Framework::Log::Info("Quit requested of the native layer.");
  return false;
}

}  // namespace MyGameNameSpace
