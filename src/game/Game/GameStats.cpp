/*
 * Turns game events into running totals, subscribing in the constructor and unsubscribing in the
 * destructor. A shown player opens a new game and resets two flags: one keeps repeated game-over
 * events from counting twice, the other tells whether a revive still has a lost game to bring
 * back. Shown prey leave their addresses in a list, which later decides whether an eating event
 * counts as prey or as food. Wives are not counted by event but read from the settings.
 */
#include "game/Game/GameStats.h"

#include <algorithm>

#include "framework/entity/Entity.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/Entity.h"
#include "game/Entity/PlayerData.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/PlayerUpChangeEventArgs.h"

namespace Zavrin {

// The stored wife count is captured here as the baseline, so wives from earlier runs are left out
// of WivesTaken.
GameStats::GameStats(Framework::EventPool& events, const Framework::SettingManager& settings)
    : m_Events(events), m_Settings(settings), m_WifeCountAtStart(settings.GetInt(SettingKeys::WifeCount, 0)) {
  m_PreySenders.reserve(256);
  m_Subscriptions.Add(Framework::ShowEntitySuccessEventArgs::EventId, this, &GameStats::OnShowEntitySuccess)
      .Add(Framework::OpenUIFormSuccessEventArgs::EventId, this, &GameStats::OnOpenUIFormSuccess)
      .Add(GameOverEventArgs::EventId, this, &GameStats::OnGameOver)
      .Add(PlayerEatingEventArgs::EventId, this, &GameStats::OnPlayerEating)
      .Add(PlayerUpChangeEventArgs::EventId, this, &GameStats::OnPlayerUp)
      .Add(GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs::EventId, this, &GameStats::OnRelife);
  m_Subscriptions.SubscribeAll(m_Events);
}

GameStats::~GameStats() { m_Subscriptions.UnsubscribeAll(m_Events); }

// With 3 stored at the start and 5 now the result is 2; after a reset to 0 the difference of -3 is
// raised to 0.
int GameStats::WivesTaken() const {
  // The stored count only grows in play; a smaller one means the settings were reset.
  return std::max(0, m_Settings.GetInt(SettingKeys::WifeCount, 0) - m_WifeCountAtStart);
}

void GameStats::OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* shown = dynamic_cast<const Framework::ShowEntitySuccessEventArgs*>(&e);
  if (shown == nullptr || shown->Entity == nullptr) return;
  const std::string& logicName = shown->EntityLogicTypeName;
  if (logicName == "Player") {
    ++m_Games;
    m_GameOverCounted = false;
    m_GameLost = false;
    // The old record stays in place when the event carries no player data, so Player() does not
    // fall back to null.
    if (auto record = Entity::DataFrom<PlayerData>(shown->UserData)) m_Player = std::move(record);
    return;
  }
  if (logicName != "Hunting" && logicName != "HuntingM") return;
  const Framework::EntityLogic& logic = shown->Entity->GetLogic();
  // The cast to void pointer gives the address of the complete logic object, which can differ from
  // that of its EntityLogic base. Senders are compared by bare address, so the form matters.
  const void* senders[] = {dynamic_cast<const void*>(&logic), shown->Entity,
                           Entity::RecordOf(*shown->Entity)};
  for (const void* sender : senders) {
    // Skipping known addresses keeps a reused prey from adding entries each time it is shown.
    if (sender != nullptr && !IsPrey(sender)) m_PreySenders.push_back(sender);
  }
}

void GameStats::OnOpenUIFormSuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* opened = dynamic_cast<const Framework::OpenUIFormSuccessEventArgs*>(&e);
  if (opened == nullptr || opened->UIForm == nullptr) return;
  const std::string& logicName = opened->UIForm->GetLogicTypeName();
  if (logicName != "MenuForm") return;
  ++m_MenuShows;
  // In the menu no game is lost any more: a revive reward arriving there revives nothing.
  m_GameLost = false;
}

void GameStats::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  // Two events for one death add 1: the first sets the flag, the second returns here. A revive
  // leaves the flag set; the next shown player clears it.
  if (m_GameOverCounted) return;
  m_GameOverCounted = true;
  m_GameLost = true;
  ++m_GameOvers;
}

void GameStats::OnPlayerEating(const void* sender, const Framework::GameEventArgs& e) {
  const auto* eating = dynamic_cast<const PlayerEatingEventArgs*>(&e);
  if (eating == nullptr || !eating->IsEating) return;
  // The conditional yields a reference to one of the two counters, and that one is incremented. An
  // unknown or null sender counts as food.
  ++(IsPrey(sender) ? m_PreyEaten : m_FoodEaten);
}

void GameStats::OnPlayerUp(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) { ++m_LevelUps; }

void GameStats::OnRelife(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (dynamic_cast<const GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs*>(&e) == nullptr) return;
  // A revive brings back a lost game, once; a reward with no lost game (in the menu, during
  // play, a second one) revives nothing.
  if (!m_GameLost) return;
  m_GameLost = false;
  ++m_Revives;
}

bool GameStats::IsPrey(const void* sender) const {
  return sender != nullptr &&
         std::find(m_PreySenders.begin(), m_PreySenders.end(), sender) != m_PreySenders.end();
}

}  // namespace Zavrin
