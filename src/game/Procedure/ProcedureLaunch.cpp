/*
 * Puts the stored settings, or their defaults, into force when the procedure is entered, then
 * leaves for the splash from the first update. The order of the steps matters: the resource
 * variant is derived from the language that the step before it has set.
 */
#include "game/Procedure/ProcedureLaunch.h"

#include <array>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/DisplayLanguage.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureSplash.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

namespace {

using Framework::Language;

struct GroupDefaults {
  const char* group;
  float volume;
};
// Music starts quieter than the effects the player needs to hear.
constexpr std::array<GroupDefaults, 3> SoundGroups{{{"Music", 0.3f}, {"Sound", 1.0f}, {"UISound", 1.0f}}};

}  // namespace

void ProcedureLaunch::OnEnter() {
  GameEntry::BuiltinData().InitBuildInfo();
  InitLanguageSettings();
  InitCurrentVariant();
  InitQualitySettings();
  InitSoundSettings();
  GameEntry::BuiltinData().InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(float /*dt*/, float /*realDt*/) { ChangeState<ProcedureSplash>(); }

void ProcedureLaunch::InitLanguageSettings() {
  Framework::BaseComponent& base = GameEntry::Base();
  // In editor resource mode a non-empty editor language ends the step here, before the stored
  // choice is read.
  if (base.EditorResourceMode() && !base.EditorLanguage().empty()) return;

  Framework::LocalizationManager& localization = GameEntry::Localization();
  Framework::SettingManager& settings = GameEntry::Setting();
  // The device's language is only the starting point: a stored name that parses replaces it, and
  // the support check below then judges whichever of the two remains.
  Language language = localization.GetSystemLanguage();
  const std::string stored = settings.GetString(SettingKeys::Language);
  if (!stored.empty()) {
    // A name that is no language at all leaves the phone's language in place.
    if (auto parsed = Framework::ParseLanguage(stored)) language = *parsed;
  }
  // English is saved as well as used, so later starts read it as the stored choice, even if the
  // device has since moved to a supported language. A supported device language is not saved here
  // and goes on following the device while nothing is stored.
  if (!DisplayLanguage::IsSupported(language)) {
    language = Language::English;
    settings.SetString(SettingKeys::Language, Framework::LanguageName(language));
    settings.Save();
  }
  localization.SetLanguage(language);
  GameEntry::Ad().Init();
  Framework::Log::Info("Init language settings complete, current language is '{0}'.",
                       Framework::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
  if (GameEntry::Base().EditorResourceMode()) return;
  // Reads the language back from the manager, so it must run after InitLanguageSettings.
  GameEntry::Resource().SetCurrentVariant(
      DisplayLanguage::VariantOf(GameEntry::Localization().GetLanguage()));
  Framework::Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitQualitySettings() {
  const auto deviceDefault = GameEntry::BuiltinData().GetDeviceModelConfig().GetDefaultQualityLevel();
  // The device's default level is only the fallback; a stored level takes precedence.
  const int quality = GameEntry::Setting().GetInt(SettingKeys::QualityLevel, static_cast<int>(deviceDefault));
  GameEntry::World().GetApplication().SetQualityLevel(quality, true);
  Framework::Log::Info("Init quality settings complete.");
}

void ProcedureLaunch::InitSoundSettings() {
  Framework::SettingManager& settings = GameEntry::Setting();
  // Mute and volume are looked up separately for each group, so one may be stored and the other
  // defaulted. With nothing stored, "Music" is unmuted at 0.3; with only a volume of 0.8 stored,
  // it is unmuted at 0.8.
  for (const GroupDefaults& defaults : SoundGroups) {
    const std::string_view group = defaults.group;
    SoundExtension::Mute(GameEntry::Sound(), group, settings.GetBool(SettingKeys::Muted(group), false));
    SoundExtension::SetVolume(GameEntry::Sound(), group,
                              settings.GetFloat(SettingKeys::Volume(group), defaults.volume));
  }
  Framework::Log::Info("Init sound settings complete.");
}

}  // namespace Zavrin
