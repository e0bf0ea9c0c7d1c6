/*
 * Builds the setting keys that depend on a sound group or item number; values already stored are
 * found again only while these spellings stay the same.
 */
#include "game/Base/SettingKeys.h"

namespace Zavrin::SettingKeys {

namespace {

constexpr std::string_view Prefix = "Setting.";
constexpr std::string_view SkinIdPrefix = "Setting.SkinId";

}  // namespace

std::string Muted(std::string_view soundGroupName) {
  return std::string(Prefix).append(soundGroupName).append("Muted");
}

std::string Volume(std::string_view soundGroupName) {
  return std::string(Prefix).append(soundGroupName).append("Volume");
}

std::string SkinUnlocked(int itemNumber) { return SkinUnlocked(std::to_string(itemNumber)); }

// The text is appended as given, so "09002" and "9002" make different keys.
std::string SkinUnlocked(std::string_view itemNumber) { return std::string(SkinIdPrefix).append(itemNumber); }

}  // namespace Zavrin::SettingKeys
