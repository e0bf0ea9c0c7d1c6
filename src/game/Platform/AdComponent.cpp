/*
 * Carries the game's video, interstitial and quit requests to a platform object, which passes them
 * on to a native layer, and brings rewards back as keys. A rewarded request is queued in m_Playing
 * before the platform is called; the simulated layer's reply later enters PayOut, which settles
 * the oldest request with that key and hands the key to the NativeMsgReceiver. Init must run
 * before requests can reach a platform, and Update drives the layer's delayed answers. The layer
 * is shared between this component and the platform object, so SetNativeLayer replaces it in both.
 */
#include "game/Platform/AdComponent.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Platform/NativeMsgReceiver.h"
#include "game/Platform/PlatformAndroid.h"
#include "game/Platform/SimulatedAdOverlay.h"
#include "game/Platform/SimulatedNativeLayer.h"

namespace MyGameNameSpace {

namespace {

// Each string becomes the text alternative of a NativeArgument, so a key made of digits such as
// "10002" still travels as text, not as a number.
NativeArgs ToNativeArgs(const std::vector<std::string>& args) { return NativeArgs(args.begin(), args.end()); }

}  // namespace

AdComponent::AdComponent() = default;
AdComponent::~AdComponent() = default;

void AdComponent::Init() {
  Framework::Log::Info("白包：{0}", m_IsWhitePackage);
  Framework::Log::Info("模拟发送奖励：{0}", m_SimulatedRewards);
  Framework::Log::Info("当前游戏发布平台：{0}", AppPlatformName(m_CurrentPlatformType));
  Framework::Log::Info("当前游戏运营平台：{0}", GamePlatformName(m_CurrentGamePlatformType));
  // The layer has to exist before MakePlatform, which copies the pointer into the platform object.
  // A layer handed in earlier is kept; otherwise the delay of 0.0 applies.
  if (m_NativeLayer == nullptr) UseSimulatedNativeLayer(0.0);
  if (m_CurrentPlatformType != AppPlatform::Ios) MakePlatform();
  EnsureNativeMsgReceiver();
  EnsureAndroidAdHelper();
  m_Initialized = true;
}

void AdComponent::MakePlatform() {
  m_CurrentGamePlatform =
      std::make_unique<PlatformAndroid>(m_NativeLayer, [this] { GetWorld().GetApplication().Quit(); });
}

Engine::Object& AdComponent::FrameworkRoot() const {
  return GetObject().GetTransform().GetRoot()->GetObject();
}

void AdComponent::EnsureNativeMsgReceiver() {
  if (auto* found = GetWorld().FindComponent<NativeMsgReceiver>(true)) {
    Framework::Log::Info("已有{0},无需再次添加.", found->TypeName());
    m_NativeMsgReceiver = Engine::ComponentRef<NativeMsgReceiver>(found);
    return;
  }
  auto& added = FrameworkRoot().AddComponent<NativeMsgReceiver>();
  Framework::Log::Info("Added {0} to '{1}'.", added.TypeName(), FrameworkRoot().GetName());
  m_NativeMsgReceiver = Engine::ComponentRef<NativeMsgReceiver>(&added);
}

void AdComponent::EnsureAndroidAdHelper() {
  if (GetWorld().FindComponent<AndroidAdHelper>(true) != nullptr) return;
  FrameworkRoot().AddComponent<AndroidAdHelper>();
}

NativeMsgReceiver* AdComponent::GetNativeMsgReceiver() {
  // The reference yields null once the receiver is gone, which triggers a new search. A failed
  // search stores null, so the next call searches again.
  if (NativeMsgReceiver* stored = m_NativeMsgReceiver.Get()) return stored;
  NativeMsgReceiver* found = GetWorld().FindComponent<NativeMsgReceiver>(true);
  m_NativeMsgReceiver = Engine::ComponentRef<NativeMsgReceiver>(found);
  return found;
}

void AdComponent::SetNativeLayer(std::shared_ptr<INativeLayer> nativeLayer) {
  m_NativeLayer = std::move(nativeLayer);
  // The platform object holds its own pointer to the layer and would go on calling the old one
  // without this. Before Init the cast gives null, and MakePlatform picks the layer up later.
  if (auto* android = dynamic_cast<PlatformAndroid*>(m_CurrentGamePlatform.get()))
    android->SetNativeLayer(m_NativeLayer);
}

// The reply callbacks capture this component by raw pointer, so they are valid only while it
// lives.
void AdComponent::UseSimulatedNativeLayer(double rewardDelaySeconds) {
  SimulatedNativeLayer::Replies replies;
  replies.msgProcess = [this](std::string_view key) { PayOut(key); };
  replies.quit = [this] { GetWorld().GetApplication().Quit(); };
  // The videos and interstitials show on the screen; the overlay goes with the layer.
  replies.show = [overlay =
                      std::make_shared<SimulatedAdOverlay>(GetWorld(), Zavrin::GameEntry::Localization())](
                     const SimulatedAdScreen& screen) { overlay->Show(screen); };
  SetNativeLayer(std::make_shared<SimulatedNativeLayer>(std::move(replies), rewardDelaySeconds));
}

void AdComponent::Update() {
  // Unscaled time keeps a pending reward's delay running while the game's time scale is zero.
  if (m_NativeLayer != nullptr) m_NativeLayer->Update(GetWorld().GetTime().unscaledDeltaTime);
}

SimulatedAdScreen AdComponent::Screen() const {
  const auto* simulated = dynamic_cast<const SimulatedNativeLayer*>(m_NativeLayer.get());
  return simulated != nullptr ? simulated->Screen() : SimulatedAdScreen{};
}

void AdComponent::PayOut(std::string_view key) {
  // Requests are appended, so the first match is the oldest: with two entries for "10002", one
  // payout removes the earlier and leaves the later waiting.
  const auto it = std::find_if(m_Playing.begin(), m_Playing.end(),
                               [key](const PlayingVideo& video) { return video.key == key; });
  if (it != m_Playing.end()) {
    // An empty callback means the asker gave no way to check, so the payout is not counted as
    // unclaimed. Even an unclaimed reward still goes to the receiver below.
    if (it->stillWaiting && !it->stillWaiting()) {
      ++m_UnclaimedRewards;
      Framework::Log::Warning("The rewarded video '{0}' paid out, but nothing waits for it any more.", key);
    }
    m_Playing.erase(it);
  }
  if (NativeMsgReceiver* receiver = GetNativeMsgReceiver()) {
    receiver->MsgProcess(key);
  } else {
    Framework::Log::Warning("No NativeMsgReceiver takes the reward '{0}'; it is lost.", key);
  }
}

bool AdComponent::ShowRewardedVideoAd(const std::vector<std::string>& args, StillWaiting stillWaiting) {
  ++m_RewardedVideoRequests;
  m_LastRewardKey = args.empty() ? std::string() : args.front();
  // This check must precede the push below, or each request would find itself and count as a
  // repeat.
  const bool repeated = std::any_of(m_Playing.begin(), m_Playing.end(), [this](const PlayingVideo& video) {
    return video.key == m_LastRewardKey;
  });
  if (repeated) {
    ++m_RepeatedRequests;
    Framework::Log::Warning("The rewarded video '{0}' was asked for again while it still plays.",
                            m_LastRewardKey);
  }
  // Queued before the platform call because a layer may pay out during that call, and PayOut must
  // already find the entry and its callback.
  m_Playing.push_back({m_LastRewardKey, std::move(stillWaiting)});
  bool shown = false;
  if (m_CurrentGamePlatform != nullptr) {
    shown = m_CurrentGamePlatform->ShowRewardedVideoAd(ToNativeArgs(args));
  } else {
    Framework::Log::Info("No platform object shows the rewarded video '{0}'.", m_LastRewardKey);
  }
  // PayOut receives a temporary copy of the key, since it takes a view and a new request made
  // during the payout would overwrite m_LastRewardKey. This branch runs even when no platform
  // showed the video, and the return value still reports only what the platform said.
  if (m_SimulatedRewards) {
    // Granted at once, without the native layer: this request is the one paid.
    PayOut(std::string(m_LastRewardKey));
  } else if (!shown) {
    // Nothing plays, so nothing will pay: no request stays waiting for it.
    m_Playing.pop_back();
  }
  return shown;
}

bool AdComponent::ShowInterstitialAd(const std::vector<std::string>& args) {
  ++m_InterstitialRequests;
  if (m_CurrentGamePlatform == nullptr) {
    Framework::Log::Debug("No platform object shows an interstitial advertisement.");
    return false;
  }
  return m_CurrentGamePlatform->ShowInterstitialAd(ToNativeArgs(args));
}

// Without a platform object there is no native side to ask: the game closes itself.
bool AdComponent::AllowVeltaQuit() {
  return m_CurrentGamePlatform == nullptr || m_CurrentGamePlatform->AllowVeltaQuit();
}

bool AdComponent::Quit() {
  if (m_CurrentGamePlatform == nullptr) {
    Framework::Log::Warning("No platform object can be asked to quit.");
    return false;
  }
  // The language travels as a whole number, the form in which the platform's Quit expects its
  // first argument.
  const int language = static_cast<int>(Zavrin::GameEntry::Localization().GetLanguage());
  return m_CurrentGamePlatform->Quit({language});
}

}  // namespace MyGameNameSpace
