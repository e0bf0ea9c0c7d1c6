#pragma once

#include <memory>
#include <vector>

#include "framework/event/EventSubscriptions.h"

namespace Framework {
class EventPool;
class GameEventArgs;
class SettingManager;
}  // namespace Framework

namespace Zavrin {

class PlayerData;

/// Counts what happened in the games of one run, from the game events: games started (each
/// game shows one player), game overs (games that ended in one: a death sends the event more
/// than once), revives paid by a
/// video, returns to the menu (every menu shown after the first), prey and food eaten,
/// level-ups; and wives taken (the stored count's growth since the counter began). It keeps the record of the
/// player of the running game, or of the last one once that player is hidden, so a report
/// made after a game over still tells the level reached.
class GameStats {
 public:
  /// Subscribes at once; both must outlive the counter.
  GameStats(Framework::EventPool& events, const Framework::SettingManager& settings);
  ~GameStats();
  GameStats(const GameStats&) = delete;
  GameStats& operator=(const GameStats&) = delete;

  int Games() const { return m_Games; }
  int Revives() const { return m_Revives; }
  int GameOvers() const { return m_GameOvers; }
  int ReturnsToMenu() const { return m_MenuShows > 1 ? m_MenuShows - 1 : 0; }
  int PreyEaten() const { return m_PreyEaten; }
  int FoodEaten() const { return m_FoodEaten; }
  int LevelUps() const { return m_LevelUps; }
  int WivesTaken() const;
  /// The running game's player record, or the last one's; null before the first game.
  const std::shared_ptr<PlayerData>& Player() const { return m_Player; }

 private:
  void OnShowEntitySuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnOpenUIFormSuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnGameOver(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerEating(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerUp(const void* sender, const Framework::GameEventArgs& e);
  void OnRelife(const void* sender, const Framework::GameEventArgs& e);
  bool IsPrey(const void* sender) const;

  Framework::EventPool& m_Events;
  const Framework::SettingManager& m_Settings;
  Framework::EventSubscriptions m_Subscriptions;
  int m_WifeCountAtStart = 0;
  int m_Games = 0;
  int m_Revives = 0;
  int m_GameOvers = 0;
  bool m_GameOverCounted = false;  // the running game's game over is counted
  bool m_GameLost = false;         // ... and no revive or return has followed it yet
  int m_MenuShows = 0;
  int m_PreyEaten = 0;
  int m_FoodEaten = 0;
  int m_LevelUps = 0;
  std::shared_ptr<PlayerData> m_Player;
  /// Everything a prey may name itself by as an event's sender: its logic, its entity record
  /// and its record. Pooled prey come back as the same objects, so this stays small.
  std::vector<const void*> m_PreySenders;
};

}  // namespace Zavrin
