// Placeholder bodies while the entry's components are written.
#include "game/Base/BaseComponents.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/SkinComponent.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/PlatformComponent.h"

namespace Zavrin {
void RegisterBaseComponents(Engine::ComponentRegistry&) {}
void BuiltinDataComponent::InitBuildInfo() {}
void BuiltinDataComponent::InitDefaultDictionary() {}
void BuiltinDataComponent::Awake() {}
void SkinComponent::ActiveSkinModel(bool) {}
// Answers false even after ActiveSkinModel(true), which stores nothing.
bool SkinComponent::IsShowingModels() const { return false; }
void SkinComponent::Awake() {}
void PlatformComponent::Initialize() {}
void PlatformComponent::ResetCurrentGameState() {}
}  // namespace Zavrin
namespace MyGameNameSpace {
void AdComponent::Init() {}
// Returns false without looking at the list.
bool AdComponent::ShowRewardedVideoAd(const std::vector<std::string>&) { return false; }
bool AdComponent::ShowInterstitialAd(const std::vector<std::string>&) { return false; }
// The only query here that answers true.
bool AdComponent::AllowVeltaQuit() const { return true; }
bool AdComponent::Quit() { return false; }
}  // namespace MyGameNameSpace
