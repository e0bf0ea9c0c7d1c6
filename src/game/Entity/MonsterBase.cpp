#include "game/Entity/MonsterBase.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/AIUtility.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/MonsterMap.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/PlayerSlowDownEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

namespace {

constexpr std::string_view MarkerName = "MonsterMap";
/// A shown monster's marker stays on it up to this far from the minimap camera.
constexpr float MarkerMaxDistance = 30.0f;
/// The hit effect shows this many capsule heights above the monster's position.
constexpr float HitEffectHeightFactor = 0.8f;
/// Later waits between strikes are drawn between this and the row's AttackCd.
constexpr float MinAttackCd = 3.0f;
constexpr int DeathSoundId = 12;

}  // namespace

void MonsterBase::OnShow(const std::any& userData) {
  TargetableObject::OnShow(userData);
  // Even a monster shown with a wrong record leaves when the game ends.
  RegisterGameEvent();
  auto data = DataFrom<AbsMonsterData>(userData);
  if (data == nullptr) {
    // Without its numbers a monster stands (an earlier life's must not drive it).
    Framework::Log::Error("Monster data is invalid.");
    SetMonsterData(nullptr);
    return;
  }
  SetMonsterData(data);
  attackCd = data->AttackCd;
  GetObject().GetTransform().SetLocalPosition(
      BornPointUtility::GetPositionFromBornPoints(data->Position.y, data->Position));
  isInBattleState = false;
  _isReturnOrigion = false;
  // A pooled instance may have chased the player of an earlier game; look it up afresh.
  playerTransform.Reset();
  playerEntity = nullptr;
  SetActiveInMap(true);
  InitLayerInfo();
  InitAiInfo();
  nextPos = GetRandomPos();
}

void MonsterBase::OnUpdate(float dt, float realDt) {
  TargetableObject::OnUpdate(dt, realDt);
  if (_monsterData == nullptr) return;
  Patrol();
}

void MonsterBase::OnHide(bool isShutdown, const std::any& userData) {
  if (MonsterMap* marker = m_MonsterMap.Get(); marker != nullptr) marker->Reset();
  UnRegisterGameEvent();
  TargetableObject::OnHide(isShutdown, userData);
}

ImpactData MonsterBase::GetImpactData() const { return {CampType::Enemy, 100, 99, 99}; }

void MonsterBase::OnApplyDamage(Entity* attacker, int damageHp, bool /*isPlayAnimation*/) {
  // Kept for monsters that can be hurt; the blows of play never come here (ApplyDamage).
  if (m_TargetableObjectData == nullptr) return;
  m_TargetableObjectData->SetHP(std::max(m_TargetableObjectData->StoredHP(), 0) - damageHp);
  if (m_TargetableObjectData->StoredHP() <= 0) OnDead(attacker);
}

void MonsterBase::ApplyDamage(Entity* /*attacker*/, int /*damageHp*/, DamageForceType /*forceType*/,
                              float /*force*/) {
  const float height = capsule != nullptr ? capsule->GetHeight() : 0.0f;
  AIUtility::ShowHitEffect(GetObject().GetTransform().GetPosition() +
                           Engine::Vec3Up * (HitEffectHeightFactor * height));
}

void MonsterBase::OnDead(Entity* attacker) {
  // The compressed asset, as every world sound; bound to the monster, so the fully positional
  // row is heard where it fell rather than nowhere in particular.
  SoundExtension::PlaySoundMp3(GameEntry::Sound(), DeathSoundId, &GetObject());
  if (MonsterMap* marker = m_MonsterMap.Get(); marker != nullptr) marker->Reset();
  SetActiveInMap(false);
  TargetableObject::OnDead(attacker);
}

Engine::Transform* MonsterBase::PlayerTransform() {
  if (Engine::Object* kept = playerTransform.Get(); kept != nullptr && kept->IsActiveInHierarchy())
    return &kept->GetTransform();
  playerTransform.Reset();
  playerEntity = nullptr;
  const Framework::DataNode* node = GameEntry::DataNode().GetNode("PlayerId");
  if (node == nullptr || !node->HasData()) return nullptr;
  Entity* entity = EntityExtension::GetGameEntity(GameEntry::Entity(), node->GetData<int>());
  playerEntity = dynamic_cast<TargetableObject*>(entity);
  if (playerEntity == nullptr) return nullptr;
  playerTransform = Engine::ObjectRef(&playerEntity->GetObject());
  return &playerEntity->GetObject().GetTransform();
}

void MonsterBase::Patrol() {
  Engine::Transform* player = PlayerTransform();
  if (player == nullptr) return;
  Engine::Transform& self = GetObject().GetTransform();
  const Engine::Vec3 position = self.GetPosition();
  const Engine::Vec3 playerPosition = player->GetPosition();
  const float distance = Engine::Distance(position, playerPosition);
  Engine::TweenManager& tweens = GetObject().GetWorld().GetTweens();
  if (distance < _monsterData->ViewableRange) {
    isInBattleState = true;
    if (distance < _monsterData->AttackDistance) {
      nextPos = position;
      tweens.KillAll(self);
      LookPlayer();
      TryAttack();
      return;
    }
    nextPos = playerPosition - self.Forward();
    LookPlayer();
  } else {
    if (isInBattleState) {
      nextPos = originPos;
      isInBattleState = false;
    } else if (Engine::Distance(nextPos, position) < _monsterData->PatrolMinDeviation) {
      nextPos = GetRandomPos();
    }
    self.LookAt(nextPos);
  }
  // The walk lasts as long as reaching the player would: the farther the player, the slower
  // the monster drifts. A monster without speed stands (its walk would never end).
  if (_monsterData->MoveSpeed <= 0.0f) return;
  // A new walk starts every frame and the newest walk is the one that shows, so the last
  // frame's walk is dropped. Kept, walks would pile up one a frame while the player draws
  // nearer (each new one ending before those before it), all applied every frame, and the
  // older ones would take over once the walks stopped.
  tweens.KillAll(self);
  tweens.MoveLocal(self, nextPos, distance / _monsterData->MoveSpeed);
}

void MonsterBase::LookPlayer() {
  Engine::Transform* player = PlayerTransform();
  if (player == nullptr) return;
  Engine::Transform& self = GetObject().GetTransform();
  const Engine::Vec3 target = player->GetPosition();
  self.LookAt(Engine::Vec3(target.x, self.GetPosition().y, target.z));
}

void MonsterBase::TryAttack() {
  timer += GetObject().GetWorld().GetTime().deltaTime;
  if (timer <= attackCd) return;
  OnTryAttack();
  AIUtility::MonsterHitPlayer(this, playerEntity);
  timer -= attackCd;
  const float rowCd = _monsterData != nullptr ? _monsterData->AttackCd : MinAttackCd;
  attackCd =
      GetObject().GetWorld().GetRandom().Range(std::min(MinAttackCd, rowCd), std::max(MinAttackCd, rowCd));
}

Engine::Vec3 MonsterBase::GetRandomPos() {
  const float range = _monsterData != nullptr ? _monsterData->ActiveRange : 0.0f;
  Engine::Random& random = GetObject().GetWorld().GetRandom();
  const float x = random.Range(originPos.x - range, originPos.x + range);
  const float z = random.Range(originPos.z - range, originPos.z + range);
  return {x, originPos.y, z};
}

void MonsterBase::SetActiveInMap(bool isActive) {
  if (Engine::Object* marker = MarkerObject(); marker != nullptr) marker->SetActive(isActive);
}

void MonsterBase::InitLayerInfo() {
  GetObject().SetLayerRecursively(Constant::Layer::MonsterLayer);
  Engine::Object* marker = MarkerObject();
  if (marker == nullptr) {
    Framework::Log::Warning("Monster '{0}' has no child '{1}' for the minimap.", GetObject().GetName(),
                            MarkerName);
    m_MonsterMap.Reset();
    return;
  }
  marker->SetLayerRecursively(Constant::Layer::MapLayer);
  MonsterMap* map = marker->GetComponent<MonsterMap>();
  if (map == nullptr) map = &marker->AddComponent<MonsterMap>();
  m_MonsterMap = Engine::ComponentRef<MonsterMap>(map);
  map->Reset();
  map->SetMaxDistance(MarkerMaxDistance);
}

void MonsterBase::InitAiInfo() {
  originPos = GetObject().GetTransform().GetPosition();
  capsule = GetObject().GetComponent<Engine::CapsuleCollider>();
}

MonsterBase::MonsterBase() {
  m_Events.Add(GameOverEventArgs::EventId, this, &MonsterBase::OnGameOver)
      .Add(GameSuccessEventArgs::EventId, this, &MonsterBase::OnReturnToMenu)
      .Add(RestartGameEventArgs::EventId, this, &MonsterBase::OnGameRestart)
      .Add(PlayerSlowDownEventArgs::EventId, this, &MonsterBase::OnSlowDownStageProperty);
}

void MonsterBase::RegisterGameEvent() {
  if (m_Subscribed) return;
  m_Events.SubscribeAll(GameEntry::Event());
  m_Subscribed = true;
}

void MonsterBase::UnRegisterGameEvent() {
  if (!m_Subscribed || !GameEntry::IsReady()) return;
  m_Events.UnsubscribeAll(GameEntry::Event());
  m_Subscribed = false;
}

void MonsterBase::OnSlowDownStageProperty(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

void MonsterBase::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  HideEntitySafe();
}

void MonsterBase::OnReturnToMenu(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  HideEntitySafe();
}

void MonsterBase::OnGameRestart(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  HideEntitySafe();
}

MonsterMap* MonsterBase::Marker() const { return m_MonsterMap.Get(); }

Engine::Object* MonsterBase::MarkerObject() const {
  Engine::Transform* marker = GetObject().GetTransform().Find(MarkerName);
  if (marker != nullptr) return &marker->GetObject();
  // A marker pulled to the rim of the minimap hangs at the scene root; its component knows
  // whose it is.
  if (MonsterMap* map = m_MonsterMap.Get(); map != nullptr) return &map->GetObject();
  return nullptr;
}

}  // namespace Zavrin
