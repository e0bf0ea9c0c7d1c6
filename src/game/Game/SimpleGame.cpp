/*
 * Fills the scene for one game. Initialize draws how many creatures and items there will be and
 * shows the player at a playable level; the player's show event then brings in the minimap camera,
 * which lets the base class link the two. Update adds at most one collection item, one hunting
 * creature, one monster and one wife per call, until each count reaches its limit, so the work is
 * spread over many frames.
 */
#include "game/Game/SimpleGame.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/DataIds.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/MapCameraData.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerLevelRules.h"
#include "game/Entity/WifeData.h"

namespace Zavrin {

namespace {

// Draw ranges, lower bound included, upper bound excluded.
constexpr int MinCollectionCount = 30, MaxCollectionCountExcl = 60;
// Gives 30 to 59 creatures; the monster range below gives 6 to 14.
constexpr int MinHuntingCount = 30, MaxHuntingCountExcl = 60;
constexpr int MinMonsterCount = 6, MaxMonsterCountExcl = 15;

}  // namespace

void SimpleGame::Initialize() {
  // Must run first: it generates the player id used in the record and the data node below, and
  // subscribes the show handler before the player is shown.
  GameBase::Initialize();

  Engine::Random& random = GameEntry::World().GetRandom();
  _collectionCount = 0;
  _maxCollectionCount = random.Range(MinCollectionCount, MaxCollectionCountExcl);
  _huntingCount = 0;
  _maxHuntingCount = random.Range(MinHuntingCount, MaxHuntingCountExcl);
  _monsterCount = 0;
  _maxMonsterCount = random.Range(MinMonsterCount, MaxMonsterCountExcl);
  _maxWifeCount = WifeCountPerGame;
  _wifeCount = 0;

  const DRPlayer* row = DataTableUtility::GetData<DRPlayer>(DataIds::Player);
  if (row == nullptr) {
    Framework::Log::Error("Can not load player id '{0}' from data table; the game has no player.",
                          DataIds::Player);
  } else {
    const int level = PlayableStoredLevel();
    const Engine::Vec3 position = Engine::Vec3(0.0f, 1.0f, 0.0f) * PlayerStartHeight;
    EntityExtension::ShowPlayer(GameEntry::Entity(),
                                std::make_shared<PlayerData>(_playerEntityId, *row, level, position));
  }
  // Written even when the player row is missing, in which case the id names no shown entity.
  GameEntry::DataNode().SetData("PlayerId", _playerEntityId);
}

// Returns the stored level, or 1 when none is stored, after PlayerLevelRules has adjusted it. The
// setting is written back just when the two differ, so an already playable level causes no write.
int SimpleGame::PlayableStoredLevel() {
  Framework::SettingManager& settings = GameEntry::Setting();
  const int stored = settings.GetInt(SettingKeys::PlayerLevel, 1);
  const int level = PlayerLevelRules::PlayableLevel(stored);
  if (level != stored) {
    // A creature of a level without stats would start with nothing and lose every game; the
    // save is mended at once, so it is said once.
    Framework::Log::Warning("The stored player level {0} can not be played; the game starts at level {1}.",
                            stored, level);
    settings.SetInt(SettingKeys::PlayerLevel, level);
  }
  return level;
}

void SimpleGame::Shutdown() { GameBase::Shutdown(); }

void SimpleGame::OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::ShowEntitySuccessEventArgs&>(e);
  // Hunting, monster and other show events arrive here too. Without this test each of them would
  // request another camera under the same map id.
  if (ne.EntityLogicTypeName != "Player") return;
  EntityExtension::ShowMapCamera(GameEntry::Entity(),
                                 std::make_shared<MapCameraData>(_mapEntityId, DataIds::MapCamera));
}

void SimpleGame::Update(float elapseSeconds, float realElapseSeconds) {
  GameBase::Update(elapseSeconds, realElapseSeconds);

  Engine::Random& random = GameEntry::World().GetRandom();
  if (_collectionCount < _maxCollectionCount) {
    GenerateCollection(random.Range(DataIds::Collections.first, DataIds::Collections.End()));
    // Counts attempts, not arrivals: an entity that fails to show is not replaced. With a limit of
    // 45, the spawning takes 45 updates.
    ++_collectionCount;
  }
  if (_huntingCount < _maxHuntingCount) {
    GenerateHunting(random.Range(DataIds::Huntings.first, DataIds::Huntings.End()));
    ++_huntingCount;
  }
  if (_monsterCount < _maxMonsterCount) {
    GenerateMonster(random.Range(DataIds::Monsters.first, DataIds::Monsters.End()));
    ++_monsterCount;
  }
  if (_wifeCount < _maxWifeCount) {
    // Read again for each wife, so a count that changes while wives are still being added affects
    // the remaining ones.
    const int familyCount = GameEntry::Setting().GetInt(SettingKeys::WifeCount, 0);
    auto wife = std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), DataIds::Wife);
    // Set before the record is handed over. With a family count of 2, the wives numbered 0 and 1
    // are family and later ones are candidates.
    wife->IsFamily = _wifeCount < familyCount;
    EntityExtension::ShowWife(GameEntry::Entity(), std::move(wife));
    ++_wifeCount;
  }
}

}  // namespace Zavrin
