#pragma once

#include <string>
#include <utility>

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// What a monster panel would show about the monster in focus. Nothing sends or handles it yet.
class MonsterInfoChangeEventArgs final : public Framework::GameEventArgsOf<MonsterInfoChangeEventArgs> {
 public:
  std::string MonsterName;
  float HpPercent = 0.0f;
  std::string HpString;
  std::string HeadName;  // name of the head picture

  void Fill(std::string monsterName, float hpPercent, std::string hpString, std::string headName) {
    MonsterName = std::move(monsterName);
    HpPercent = hpPercent;
    HpString = std::move(hpString);
    HeadName = std::move(headName);
  }
};

}  // namespace Zavrin
