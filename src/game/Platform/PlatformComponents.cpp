/*
 * Registers the platform components by name so that object templates can create them. The plain
 * one uses the generic adder, while AddAd checks and converts the template's fields before it
 * touches the object.
 */
#include "game/Platform/PlatformComponents.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/PlatformComponent.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

bool AddAd(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"isWhitePackage", "platform", "gamePlatform", "simulatedRewards"})) {
    return false;
  }
  using MyGameNameSpace::AppPlatform;
  using MyGameNameSpace::GamePlatform;
  int platform = 0;
  int gamePlatform = 0;
  // ReadEnum yields a position in the name list, so the lists must keep the order of the enums.
  // The channel default is a position too: Google is 104 and Hw 100, giving 4.
  if (!Rules::ReadEnum(fields, "platform", {"Pc", "Android", "Ios"}, static_cast<int>(AppPlatform::Android),
                       platform) ||
      !Rules::ReadEnum(fields, "gamePlatform",
                       {"Hw", "HwOverseas", "Oppo", "Vivo", "Google", "Toutiao", "Xm", "Mz", "HwQg", "OppoQg",
                        "VivoQg", "Qq", "Wx", "Bilibili", "Zfb", "BdQg", "TtoQg", "W4399"},
                       static_cast<int>(GamePlatform::Google) - static_cast<int>(GamePlatform::Hw),
                       gamePlatform)) {
    return false;
  }
  // Added only after the checks above pass, so a refused template leaves the object without this
  // component.
  auto& ad = object.AddComponent<MyGameNameSpace::AdComponent>();
  ad.m_IsWhitePackage = fields.Bool("isWhitePackage", false);
  ad.m_CurrentPlatformType = static_cast<AppPlatform>(platform);
  // Turns the position back into the enum's value: "W4399" is at 17, and 100 + 17 gives 117. This
  // works only while the values run without gaps from Hw.
  ad.m_CurrentGamePlatformType = static_cast<GamePlatform>(static_cast<int>(GamePlatform::Hw) + gamePlatform);
  ad.m_SimulatedRewards = fields.Bool("simulatedRewards", false);
  Rules::ApplyEnabled(ad, fields);
  return true;
}

}  // namespace

void RegisterPlatformComponents(Engine::ComponentRegistry& registry) {
  registry.Register("PlatformComponent", Rules::AddPlain<PlatformComponent>);
  registry.Register("AdComponent", AddAd);
}

}  // namespace Zavrin
