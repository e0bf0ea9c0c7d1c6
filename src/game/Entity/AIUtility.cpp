/*
 * Decides who is hostile to whom and turns blows into damage. Relations come from a fixed table of
 * camp pairs, from which the camp lists are worked out on demand and cached. The area attack runs
 * in two steps, a sphere query that fills a shared buffer and a loop that damages what was found;
 * a monster's strike and the single-target attack work out their own amount first. All three end
 * in the target's ApplyDamage. The function statics are built on first use and kept for the rest
 * of the program.
 */
#include "game/Entity/AIUtility.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "game/Base/Constant.h"
#include "game/Base/DataIds.h"
#include "game/Base/EnumUtility.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DREffect.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/CampPair.h"
#include "game/Entity/EffectData.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/TargetableObject.h"
#include "game/Event/UiToolTipUtility.h"

namespace Zavrin {
namespace {

using RelationTable = std::unordered_map<CampPair, RelationType, CampPairHash>;

const RelationTable& CampPairToRelation() {
  // Symmetric: only the pairs with the smaller camp first. Neutral and Neutral2 are hostile
  // to each other although each is neutral to everyone else.
  static const RelationTable table = [] {
    using C = CampType;
    using R = RelationType;
    RelationTable t;
    // Six camps give 6 * 7 / 2 = 21 pairs, each camp with itself included. A new camp needs a line
    // with every camp, or GetRelation warns and answers Unknown. emplace keeps the first entry, so
    // a repeated pair would have no effect.
    auto add = [&](C a, C b, R r) { t.emplace(CampPair{a, b}, r); };
    add(C::Player, C::Player, R::Friendly);
    add(C::Player, C::Enemy, R::Hostile);
    add(C::Player, C::Neutral, R::Neutral);
    add(C::Player, C::Player2, R::Hostile);
    add(C::Player, C::Enemy2, R::Hostile);
    add(C::Player, C::Neutral2, R::Neutral);
    add(C::Enemy, C::Enemy, R::Friendly);
    add(C::Enemy, C::Neutral, R::Neutral);
    add(C::Enemy, C::Player2, R::Hostile);
    add(C::Enemy, C::Enemy2, R::Hostile);
    add(C::Enemy, C::Neutral2, R::Neutral);
    add(C::Neutral, C::Neutral, R::Neutral);
    add(C::Neutral, C::Player2, R::Neutral);
    add(C::Neutral, C::Enemy2, R::Neutral);
    add(C::Neutral, C::Neutral2, R::Hostile);
    add(C::Player2, C::Player2, R::Friendly);
    add(C::Player2, C::Enemy2, R::Hostile);
    add(C::Player2, C::Neutral2, R::Neutral);
    add(C::Enemy2, C::Enemy2, R::Friendly);
    add(C::Enemy2, C::Neutral2, R::Neutral);
    add(C::Neutral2, C::Neutral2, R::Neutral);
    return t;
  }();
  return table;
}

std::string CampName(CampType camp) { return EnumUtility<CampType>::EnumConvertToString(camp); }

}  // namespace

RelationType AIUtility::GetRelation(CampType first, CampType second) {
  // The table holds each pair once, so the camps are put in its order first: Enemy with Player is
  // looked up as Player with Enemy and gives Hostile.
  if (second < first) std::swap(first, second);
  const RelationTable& table = CampPairToRelation();
  if (auto it = table.find(CampPair{first, second}); it != table.end()) return it->second;
  Framework::Log::Warning("Unknown relation between '{0}' and '{1}'.", CampName(first), CampName(second));
  return RelationType::Unknown;
}

const std::vector<CampType>& AIUtility::GetCamps(CampType camp, RelationType relation) {
  static std::map<std::pair<CampType, RelationType>, std::vector<CampType>> cache;
  const auto key = std::make_pair(camp, relation);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::vector<CampType> camps;
  for (const auto& entry : EnumInfo<CampType>::Entries) {
    if (GetRelation(camp, entry.value) == relation) camps.push_back(entry.value);
  }
  // Empty results are cached too. A std::map leaves its elements in place when others are added,
  // so references returned earlier stay valid.
  return cache.emplace(key, std::move(camps)).first->second;
}

void AIUtility::PlayerAttack(Entity& attacker, float distance, float attackedRadius,
                             DamageForceType forceType, float force) {
  ExcutePlayerHitTarget(attacker, GetPlayerHitTargets(attacker, distance, attackedRadius), forceType, force);
}

std::span<Engine::Collider* const> AIUtility::GetPlayerHitTargets(Entity& attacker, float distance,
                                                                  float attackedRadius) {
  // Reused between blows so a strike allocates nothing once warm.
  static std::vector<Engine::Collider*> hits;
  const Engine::Transform& transform = attacker.GetObject().GetTransform();
  // With distance 2 and radius 1.5 the sphere covers 0.5 to 3.5 units straight ahead of the
  // attacker.
  const Engine::Vec3 center = transform.GetPosition() + transform.Forward() * distance;
  static const std::uint32_t mask =
      Engine::Layers::GetMask({Constant::Layer::MonsterLayerName, Constant::Layer::FreeManLayerName});
  attacker.GetObject().GetWorld().GetSystem<Engine::PhysicsWorld>().OverlapSphere(
      center, attackedRadius, mask, Engine::QueryTriggers::Include, hits);
  return hits;
}

void AIUtility::ExcutePlayerHitTarget(Entity& attacker, std::span<Engine::Collider* const> targets,
                                      DamageForceType forceType, float force) {
  // Layers and the presence of a TargetableObject alone choose the victims; camps are not
  // consulted. The span views the shared buffer of GetPlayerHitTargets, so nothing started by
  // ApplyDamage may run that query again before the loop ends.
  for (Engine::Collider* collider : targets) {
    auto* target = collider->GetObject().GetComponent<TargetableObject>();
    if (target != nullptr) target->ApplyDamage(&attacker, 1, forceType, force);
  }
}

void AIUtility::MonsterHitPlayer(Entity* attackerEntity, TargetableObject* other) {
  if (attackerEntity == nullptr || other == nullptr) return;
  // The amount depends on the target's impact hp, not on the attacker: 95 gives 9 + 1 = 10, and 5
  // gives 0 + 1 = 1. Thanks to the added 1, a target with few points left still takes damage.
  const int damage = other->GetImpactData().HP() / 10 + 1;
  if (damage <= 0 || other->IsDead()) return;
  other->ApplyDamage(attackerEntity, damage, DamageForceType::None, 0.0f);
}

void AIUtility::ShowHitEffect(const Engine::Vec3& position) {
  const DREffect* row = DataTableUtility::GetData<DREffect>(DataIds::HitEffect);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load effect id '{0}' from data table.", DataIds::HitEffect);
    return;
  }
  // Each effect gets a new serial id, so several can be told apart while they share one table row.
  // The position is set before the data is handed over, as the pointer is moved away.
  auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), *row);
  data->Position = position;
  EntityExtension::ShowHitEffect(GameEntry::Entity(), std::move(data));
}

void AIUtility::PlayerAttack(TargetableObject& attacker, TargetableObject& target) {
  // Attack 30 against defense 12 deals 18. Equal values give 0 and lead to the tip, which is shown
  // before the target is tested for being dead.
  const int damage = attacker.GetImpactData().Attack() - target.GetImpactData().Defense();
  if (damage <= 0) {
    UiToolTipUtility::ShowTooltip(&attacker, GameEntry::Localization().GetString("Tip.ArmorTooStrong"), 5.0f);
    return;
  }
  if (!target.IsDead()) target.ApplyDamage(&attacker, damage, DamageForceType::None, 0.0f);
}

int AIUtility::CalcDamageHP(int attack, int defense) {
  if (attack <= 0) return 0;
  const int d = defense > 0 ? defense : 0;
  // Attack 100 against defense 50 gives 10000 / 150 = 66, rounded down; defense 0 or less gives
  // the full attack. The early return for attack 0 also keeps the divisor above zero. The product
  // is formed as long long because an attack of 50000 squared no longer fits a 32-bit int.
  return static_cast<int>(static_cast<long long>(attack) * attack / (attack + d));
}

float AIUtility::GetDistance(const Entity& fromEntity, const Entity& toEntity) {
  return Engine::Distance(fromEntity.GetObject().GetTransform().GetPosition(),
                          toEntity.GetObject().GetTransform().GetPosition());
}

}  // namespace Zavrin
