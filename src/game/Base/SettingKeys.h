#pragma once

#include <string>
#include <string_view>

namespace Zavrin {

/// Every key the game and the run tools keep in the persistent settings. A new setting is one
/// line here; nothing else spells a key (tests do, to pin the stored names).
namespace SettingKeys {

/// Display language name; empty keeps the phone's language.
inline constexpr std::string_view Language = "Setting.Language";
/// Graphics quality level index.
inline constexpr std::string_view QualityLevel = "Setting.QualityLevel";
/// Games played, logged at start.
inline constexpr std::string_view GameCount = "Setting.GameCount";
/// True once the player switched the in-play guide off.
inline constexpr std::string_view IsShowGuide = "Setting.IsShowGuide";

inline constexpr std::string_view PlayerLevel = "Setting.PlayerLevel";
inline constexpr std::string_view PlayerExp = "Setting.PlayerExp";
inline constexpr std::string_view PlayerSp = "Setting.PlayerSp";
/// Wives that have joined the family.
inline constexpr std::string_view WifeCount = "Setting.WifeCount";
/// Wives the player's level allows.
inline constexpr std::string_view MaxWifeCount = "Setting.MaxWifeCount";

/// A sound group's mute state and volume: "Setting.MusicMuted", "Setting.SoundVolume".
std::string Muted(std::string_view soundGroupName);
std::string Volume(std::string_view soundGroupName);

/// Whether the level-form item of this number (9001 and up) is unlocked: "Setting.SkinId9002".
std::string SkinUnlocked(int itemNumber);
/// The same key for a number the native bridge sends as text, already checked to be digits.
std::string SkinUnlocked(std::string_view itemNumber);

}  // namespace SettingKeys

}  // namespace Zavrin
