/*
 * Holds what hittable entities share: the record with their hit points, empty default reactions to
 * hits, and the way an enemy leaves the map. OnShow fetches the record and game mode that the
 * later steps read. OnDead then starts a routine that waits, blinks the body, lowers the enemy
 * count and finally hides the entity. Knock-downs run as a separate routine that can be restarted.
 */
#include "game/Entity/TargetableObject.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Event/UiToolTipUtility.h"

namespace Zavrin {

void TargetableObject::OnShow(const std::any& userData) {
  Entity::OnShow(userData);
  // Null when the record is of another type; IsDead then answers false and OnDead does nothing.
  m_TargetableObjectData = std::dynamic_pointer_cast<TargetableObjectData>(m_EntityData);
  gameMode = static_cast<GameMode>(GameEntry::DataNode().GetData<int>("GameMode"));
  if (m_TargetableObjectData == nullptr) Framework::Log::Error("Targetable object data is invalid.");
}

void TargetableObject::OnApplyDamage(Entity* /*attacker*/, int /*damageHp*/, bool /*isPlayAnimation*/) {}

void TargetableObject::ApplyDamage(Entity* /*attacker*/, int /*damageHp*/, DamageForceType /*forceType*/,
                                   float /*force*/) {}

void TargetableObject::OnDead(Entity* /*attacker*/) {
  // Only enemies leave by themselves; the player and prey decide in their own death.
  if (m_TargetableObjectData == nullptr || m_TargetableObjectData->Camp() != CampType::Enemy) return;
  StartRoutine(HideEntityDelay());
}

void TargetableObject::ForceBack(float /*force*/, const Engine::Vec3& /*center*/, float /*radius*/) {}

void TargetableObject::KnockDown(float force) {
  // A new knock-down replaces the running one, so two sequences never move the same entity at
  // once.
  if (IsRoutineRunning(m_KnockDown)) StopRoutine(m_KnockDown);
  m_KnockDown = StartRoutine(KnockDownSequence(force));
}

// The single await makes this a coroutine; a derived class overrides it with a real sequence.
Engine::Routine TargetableObject::KnockDownSequence(float /*force*/) { co_await Engine::NextFrame{}; }

bool TargetableObject::IsDead() const {
  return m_TargetableObjectData != nullptr && m_TargetableObjectData->StoredHP() <= 0;
}

void TargetableObject::HideEntitySafe() {
  Framework::EntityManager& entities = GameEntry::Entity();
  if (entities.HasEntity(Id())) EntityExtension::HideEntity(entities, *this);
}

Engine::Routine TargetableObject::HideEntityDelay() { co_await Flicker(2.0f); }

// When IsFlicker is true, the wait and the blinking are both skipped and the routine goes straight
// to the count and the hiding.
Engine::Routine TargetableObject::Flicker(float delayBeforeStart) {
  if (!IsFlicker()) {
    co_await Engine::Seconds{delayBeforeStart};
    std::vector<Engine::Renderer*> renderers = GetObject().GetComponentsInChildren<Engine::Renderer>();
    // Parts already switched off are left out, or the blinking would make them visible.
    std::erase_if(renderers, [](const Engine::Renderer* r) { return !r->IsEnabled(); });
    if (!renderers.empty()) {
      const Engine::Time& time = GetObject().GetWorld().GetTime();
      for (float t = 0.0f; t < 1.0f;) {
        // Blinks faster toward the end: 15 to 35 radians a second over about two seconds.
        const float c = 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
        // At t = 0 the rate is 15, at t = 0.5 about 20.9 and near t = 1 almost 35, since the
        // cosine curve starts flat and steepens.
        const float rate = 15.0f + (35.0f - 15.0f) * c;
        const bool on = std::sin(rate * static_cast<float>(time.time)) > 0.0f;
        for (Engine::Renderer* r : renderers) r->SetEnabled(on);
        t += time.deltaTime * 0.5f;
        co_await Engine::NextFrame{};
      }
      // The last blink may have ended on visible, so the body is switched off explicitly.
      for (Engine::Renderer* r : renderers) r->SetEnabled(false);
    }
  }
  // The level mode keeps no enemy count; without one there is nothing to count down.
  Framework::DataNode* count = GameEntry::DataNode().GetNode("EnemyCount");
  if (count != nullptr && count->HasData()) {
    const int left = count->GetData<int>() - 1;
    // Stored before the tip is shown, and in Survival mode too, where just the tip is left out.
    count->SetData(left);
    if (gameMode != GameMode::Survival)
      UiToolTipUtility::ShowTooltip(this, GameEntry::Localization().GetString("Tip.EnemyDown", left), 5.0f);
  }
  // Comes last because the count and the tip still use this entity.
  HideEntitySafe();
}

}  // namespace Zavrin
