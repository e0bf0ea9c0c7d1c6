#pragma once

namespace Framework {
class SettingManager;
}

namespace Zavrin::PlayerSettingRanges {

/// Tells the store the range of each stored player key, so a value read from the file outside
/// it (a file edited by hand, or by someone else) is dropped with a warning and its default used:
/// a level of 2147483647 would otherwise overflow the level table's row id.
void Set(Framework::SettingManager& settings);

}  // namespace Zavrin::PlayerSettingRanges
