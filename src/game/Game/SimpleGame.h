#pragma once

#include <cstdint>

#include "game/Game/GameBase.h"

namespace Zavrin {

/// The level mode: the player at the start point, then one item, one prey, one monster and
/// one wife a frame until each drawn count is reached. The first "Setting.WifeCount" wives
/// come back as family.
class SimpleGame : public GameBase {
 public:
  /// The player's start point.
  static constexpr float PlayerStartHeight = 2.8f;
  /// The wives spread each game.
  static constexpr int32_t WifeCountPerGame = 9;

  void Initialize() override;
  void Shutdown() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void OnShowEntitySuccess(const void* sender, const Framework::GameEventArgs& e) override;

  int32_t MaxCollectionCount() const { return _maxCollectionCount; }
  int32_t CollectionCount() const { return _collectionCount; }
  int32_t MaxMonsterCount() const { return _maxMonsterCount; }
  int32_t MonsterCount() const { return _monsterCount; }
  int32_t MaxWifeCount() const { return _maxWifeCount; }
  int32_t WifeCount() const { return _wifeCount; }
  int32_t MaxHuntingCount() const { return _maxHuntingCount; }
  int32_t HuntingCount() const { return _huntingCount; }

 private:
  /// The stored level, or the playable one it is mended to (with a warning).
  static int PlayableStoredLevel();
  int32_t _maxCollectionCount = 0;
  int32_t _collectionCount = 0;
  int32_t _maxMonsterCount = 0;
  int32_t _monsterCount = 0;
  int32_t _maxWifeCount = 0;
  int32_t _wifeCount = 0;
  int32_t _maxHuntingCount = 0;
  int32_t _huntingCount = 0;
};

}  // namespace Zavrin
