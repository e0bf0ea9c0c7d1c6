#pragma once

#include "game/Base/CampType.h"

namespace Zavrin {

/// How an entity takes part in a fight: its camp and the values a hit is measured against.
class ImpactData {
 public:
  ImpactData(CampType camp, int hp, int attack, int defense)
      : m_Camp(camp), m_HP(hp), m_Attack(attack), m_Defense(defense) {}

  CampType Camp() const { return m_Camp; }
  int HP() const { return m_HP; }
  int Attack() const { return m_Attack; }
  int Defense() const { return m_Defense; }

 private:
  CampType m_Camp;
  int m_HP;
  int m_Attack;
  int m_Defense;
};

}  // namespace Zavrin
