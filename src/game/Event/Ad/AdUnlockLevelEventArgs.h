#pragma once

#include <string>
#include <utility>

#include "framework/event/GameEventArgs.h"

namespace GameMain::Scripts::Event::Ad {

/// A rewarded video unlocked a level-form item (queued by the native message receiver); `level`
/// is the reward key, "9001" to "9006".
class AdUnlockLevelEventArgs final : public Framework::GameEventArgsOf<AdUnlockLevelEventArgs> {
 public:
  /// The first item, which is always open: what a record carries when a sender skips Fill.
  static constexpr const char* DefaultLevel = "9001";

  std::string level = DefaultLevel;

  void Fill(std::string unlockedLevel) { level = std::move(unlockedLevel); }
  /// Unlike the other events, a recycled record does not keep its last key: a record sent
  /// without Fill names the first item, which is open anyway, never the last one unlocked.
  void Clear() override { level = DefaultLevel; }
};

}  // namespace GameMain::Scripts::Event::Ad
