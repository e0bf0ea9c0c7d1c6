/*
 * Turns template fields into the entry object's components. RegisterBaseComponents ties each type
 * name to a function; the ones written here refuse field names outside their list, read the
 * values, add the component and fill it in, and apply its enabled state last. They return false
 * before AddComponent, so a refused template leaves no half-filled component on the object.
 */
#include "game/Base/BaseComponents.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SkinComponent.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/PlatformComponent.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

bool AddBuiltinData(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"buildInfo", "defaultDictionary", "deviceModelConfig"})) return false;
  auto& builtin = object.AddComponent<BuiltinDataComponent>();
  builtin.m_BuildInfoTextAsset = fields.String("buildInfo", "");
  builtin.m_DefaultDictionaryTextAsset = fields.String("defaultDictionary", "");
  builtin.m_DeviceModelConfigAsset = fields.String("deviceModelConfig", "");
  Rules::ApplyEnabled(builtin, fields);
  return true;
}

bool AddSkin(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"textureWidth", "textureHeight"})) return false;
  int width = 0;
  int height = 0;
  // Both sizes are read into locals before the component is added, so a bad height does not leave
  // a skin behind that has only its width.
  if (!Rules::ReadInt(fields, "textureWidth", 256, 1, 4096, width) ||
      !Rules::ReadInt(fields, "textureHeight", 256, 1, 4096, height)) {
    return false;
  }
  auto& skin = object.AddComponent<SkinComponent>();
  skin.TextureWidth = width;
  skin.TextureHeight = height;
  Rules::ApplyEnabled(skin, fields);
  return true;
}

bool AddAd(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"isWhitePackage", "platform", "gamePlatform", "simulatedRewards"})) {
    return false;
  }
  using MyGameNameSpace::AppPlatform;
  using MyGameNameSpace::GamePlatform;
  int platform = 0;
  int gamePlatform = 0;
  // The result is cast straight to AppPlatform, so these names must stand in the order of its
  // values, counted from 0.
  if (!Rules::ReadEnum(fields, "platform", {"Pc", "Android", "Ios"}, static_cast<int>(AppPlatform::Android),
                       platform) ||
      !Rules::ReadEnum(fields, "gamePlatform",
                       {"Hw", "HwOverseas", "Oppo", "Vivo", "Google", "Toutiao", "Xm", "Mz", "HwQg", "OppoQg",
                        "VivoQg", "Qq", "Wx", "Bilibili", "Zfb", "BdQg", "TtoQg", "W4399"},
                       static_cast<int>(GamePlatform::Google) - static_cast<int>(GamePlatform::Hw),
                       gamePlatform)) {
    return false;
  }
  auto& ad = object.AddComponent<MyGameNameSpace::AdComponent>();
  ad.m_IsWhitePackage = fields.Bool("isWhitePackage", false);
  ad.m_CurrentPlatformType = static_cast<AppPlatform>(platform);
  // ReadEnum counts names from 0 while the list starts at Hw, so Hw is taken off the default above
  // and added back here: "Oppo" reads as 2 and becomes Hw + 2. The name list must therefore follow
  // the enumeration's order without gaps.
  ad.m_CurrentGamePlatformType = static_cast<GamePlatform>(static_cast<int>(GamePlatform::Hw) + gamePlatform);
  ad.m_SimulatedRewards = fields.Bool("simulatedRewards", false);
  Rules::ApplyEnabled(ad, fields);
  return true;
}

}  // namespace

void RegisterBaseComponents(Engine::ComponentRegistry& registry) {
  registry.Register("GameEntry", Rules::AddPlain<GameEntry>);
  registry.Register("BuiltinDataComponent", AddBuiltinData);
  registry.Register("PlatformComponent", Rules::AddPlain<PlatformComponent>);
  registry.Register("SkinComponent", AddSkin);
  registry.Register("AdComponent", AddAd);
}

}  // namespace Zavrin
