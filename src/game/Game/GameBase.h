#pragma once

#include <cstdint>

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// One game's population of the play scene: shows the player and the minimap camera, spreads
/// the world's creatures and items, and notes when the game is over. The main procedure makes
/// one per game, calls Initialize once, Update each frame while the game runs and the HUD is
/// open, and Shutdown when the game is thrown away.
class GameBase {
 public:
  GameBase() = default;
  GameBase(const GameBase&) = delete;
  GameBase& operator=(const GameBase&) = delete;
  virtual ~GameBase();

  virtual void Initialize();
  virtual void Shutdown();
  virtual void Update(float elapseSeconds, float realElapseSeconds);
  virtual void OnShowEntitySuccess(const void* sender, const Framework::GameEventArgs& e);
  virtual void OnShowEntityFailure(const void* sender, const Framework::GameEventArgs& e);

  void OnGameOver(const void* sender, const Framework::GameEventArgs& e);
  void GenerateCollection(int id);
  void GenerateHunting(int id);
  void GenerateMonster(int id);
  void GenerateFood(int id, int addSp, int addExp);

  /// A game-over event has arrived; spawning stops from then on.
  bool GameOver = false;
  /// The game was won; nothing in play sets it.
  bool GameSucceed = false;

  int32_t PlayerEntityId() const { return _playerEntityId; }
  int32_t MapEntityId() const { return _mapEntityId; }
  bool IsInitMap() const { return _isInitMap; }

 protected:
  int32_t _playerEntityId = 0;
  int32_t _mapEntityId = 0;
  bool _isInitMap = false;

 private:
  bool _isSubscribed = false;
};

}  // namespace Zavrin
