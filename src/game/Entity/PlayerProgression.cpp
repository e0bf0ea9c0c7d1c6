// The creature's growth: level-ups, the stamina and experience requests and the clocks.

#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerLevelRules.h"
#include "game/Event/AddExpEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/PlayerExpChangeEventArgs.h"
#include "game/Event/PlayerHpChangeEventArgs.h"
#include "game/Event/PlayerSpChangeEventArgs.h"
#include "game/Event/UiToolTipUtility.h"
#include "game/Platform/AdComponent.h"

namespace Zavrin {

// Both counts fall back to 0, so a store without an allowance refuses; the first wife becomes
// possible once LevelUp has written an allowance above 0.
bool Player::IsAllowNewWife() const {
  const Framework::SettingManager& settings = GameEntry::Setting();
  return settings.GetInt(SettingKeys::WifeCount, 0) < settings.GetInt(SettingKeys::MaxWifeCount, 0);
}

void Player::LevelUp() {
  // Callers can't tell from the return that nothing happened here; SettleExperience compares the
  // level before and after instead.
  if (m_PlayerData == nullptr || m_PlayerData->Level() >= PlayerLevelRules::MaxLevel) return;
  // A level the tables can not play is never reached, so it is never stored.
  if (!PlayerLevelRules::IsPlayable(m_PlayerData->Level() + 1)) {
    Framework::Log::Warning("The player can not rise to level {0}: it has no row in the PlayerInfo table.",
                            m_PlayerData->Level() + 1);
    return;
  }
  Framework::Log::Info("升级");
  m_PlayerData->OnLevelUp();
  // Read after OnLevelUp, so the allowance, the stored level and the tip below all speak of the
  // level just reached.
  const int level = m_PlayerData->Level();
  Framework::SettingManager& settings = GameEntry::Setting();
  settings.SetInt(SettingKeys::MaxWifeCount, PlayerLevelRules::WifeAllowance(level));
  settings.SetInt(SettingKeys::PlayerLevel, level);
  // The tip comes with each level-up from FirstWifeLevel on and does not look at how many wives
  // are already taken.
  if (level >= PlayerLevelRules::FirstWifeLevel && level <= PlayerLevelRules::MaxLevel)
    UiToolTipUtility::ShowTooltip(this, GameEntry::Localization().GetString("Tip.CanMarry"), 5.0f);
  GameEntry::Ad().ShowInterstitialAd();
}

// Changes the record directly instead of sending requests. It neither stores the values nor calls
// LevelUp: a bar filled here waits for the next experience request, whose SettleExperience does
// both.
void Player::SendEatEvent(int addSp, int addExp) {
  if (m_PlayerData == nullptr) return;
  m_PlayerData->SetSp(m_PlayerData->Sp() + addSp);
  m_PlayerData->SetExp(m_PlayerData->Exp() + addExp);
  // Both values are set before either announcement goes out, so the two events describe the same
  // finished change.
  FirePlayerSpChangeEvent();
  FirePlayerExpChangeEvent();
}

void Player::FirePlayerHpChangeEvent(bool now) {
  if (m_PlayerData == nullptr) return;
  Framework::EventPool& events = GameEntry::Event();
  auto* e = events.Acquire<PlayerHpChangeEventArgs>();
  e->Fill(m_PlayerData->HP(), m_PlayerData->MaxHP(), m_PlayerData->HPRatio());
  if (now)
    events.FireNow(this, e);
  else
    events.Fire(this, e);
}

void Player::FirePlayerSpChangeEvent() {
  if (m_PlayerData == nullptr) return;
  Framework::EventPool& events = GameEntry::Event();
  auto* e = events.Acquire<PlayerSpChangeEventArgs>();
  // The closing 0 marks this as an announcement. OnSpChanged listens to the same event type and
  // fires this one itself, so a nonzero amount here would be taken as a new request and go round
  // again.
  e->Fill(m_PlayerData->Sp(), m_PlayerData->MaxSp(), m_PlayerData->SpRatio(), 0);
  events.Fire(this, e);
}

void Player::FirePlayerExpChangeEvent() {
  if (m_PlayerData == nullptr) return;
  Framework::EventPool& events = GameEntry::Event();
  auto* e = events.Acquire<PlayerExpChangeEventArgs>();
  // 0 for the same reason as in the stamina event: OnExpChanged must pass over it.
  e->Fill(m_PlayerData->Exp(), m_PlayerData->MaxExp(), m_PlayerData->ExpRatio(), 0);
  events.Fire(this, e);
}

void Player::OnSpChanged(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* request = dynamic_cast<const PlayerSpChangeEventArgs*>(&e);
  // Announcements (ours included) carry AddValue 0.
  if (request == nullptr || request->AddValue == 0 || m_PlayerData == nullptr) return;
  m_PlayerData->SetSp(m_PlayerData->Sp() + request->AddValue);
  // Stores what the record holds after SetSp rather than the sum asked for, so the setting and the
  // record agree.
  GameEntry::Setting().SetInt(SettingKeys::PlayerSp, m_PlayerData->Sp());
  FirePlayerSpChangeEvent();
}

void Player::OnExpChanged(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* request = dynamic_cast<const PlayerExpChangeEventArgs*>(&e);
  if (request == nullptr || request->AddValue == 0 || m_PlayerData == nullptr) return;
  // Not stored yet: level-ups may still use up part of the sum, and SettleExperience writes what
  // is left.
  m_PlayerData->SetExp(m_PlayerData->Exp() + request->AddValue);
  SettleExperience();
}

// The event serves purely as a trigger; the amount comes from the table row of the current level.
// Without a row 0 is added, and the total is still settled, stored and announced.
void Player::OnAddExpByVideo(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (dynamic_cast<const AddExpEventArgs*>(&e) == nullptr || m_PlayerData == nullptr) return;
  const DRPlayerInfo* row = m_PlayerData->PlayerInfo();
  m_PlayerData->SetExp(m_PlayerData->Exp() + (row != nullptr ? row->PayAddExp() : 0));
  SettleExperience();
}

// Needs m_PlayerData, which both callers check first. Suppose bars of 100, 150 and 300 and a total
// of 260: two level-ups use 250, the loop stops at 10 of 300, and that 10 is stored and announced
// once.
void Player::SettleExperience() {
  // One request may fill several bars; each level-up carries the surplus into the next.
  while (m_PlayerData->PlayerInfo() != nullptr && m_PlayerData->Exp() >= m_PlayerData->MaxExp() &&
         m_PlayerData->Level() < PlayerLevelRules::MaxLevel) {
    const int before = m_PlayerData->Level();
    LevelUp();
    // A refused LevelUp leaves experience and level as they were, so the loop condition would stay
    // true forever without this exit.
    if (m_PlayerData->Level() == before) break;  // refused: the next level has no row
  }
  GameEntry::Setting().SetInt(SettingKeys::PlayerExp, m_PlayerData->Exp());
  FirePlayerExpChangeEvent();
}

// Reads m_PlayerData without a test, so the caller must have made sure of it.
void Player::RunClocks(float dt) {
  m_ReduceSpTimer += dt;
  if (m_ReduceSpTimer >= ReduceSpCd) {
    // Subtracting keeps the overshoot, so the drain holds its average pace. A long frame still
    // costs one step; the rest is made up in the following calls.
    m_ReduceSpTimer -= ReduceSpCd;
    m_PlayerData->SetSp(m_PlayerData->Sp() - ReduceSpValue);
    FirePlayerSpChangeEvent();
  }
  m_AddExpTimer += dt;
  if (m_AddExpTimer > AddExpCd) {
    const DRPlayerInfo* row = m_PlayerData->PlayerInfo();
    // Adds no stamina, but SendEatEvent announces both values, so a stamina event goes out along
    // with the experience.
    SendEatEvent(0, row != nullptr ? row->AutoAddExp() : 0);
    // Starts again from zero, unlike the stamina clock: the overshoot is dropped.
    m_AddExpTimer = 0.0f;
  }
  // Every frame while exhausted, until the game flow takes the creature away.
  if (m_PlayerData->Sp() <= 0) GameEntry::Event().Fire(this, GameEntry::Event().Acquire<GameOverEventArgs>());
}

}  // namespace Zavrin
