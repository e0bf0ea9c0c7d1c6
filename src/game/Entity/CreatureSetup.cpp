#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/entity/EntityManager.h"
#include "game/Entity/BossAnimation.h"
#include "game/Entity/EntitySetup.h"
#include "game/Entity/Hunting.h"
#include "game/Entity/HuntingM.h"
#include "game/Entity/MapCamera.h"
#include "game/Entity/Monster.h"
#include "game/Entity/MonsterAnimation.h"
#include "game/Entity/MonsterMap.h"
#include "game/Entity/Sperm_Whale.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

/// A component without fields of its own (only "enabled").
template <class T>
bool AddPlain(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {})) return false;
  Rules::ApplyEnabled(object.AddComponent<T>(), fields);
  return true;
}

}  // namespace

void RegisterCreatureLogics(Framework::EntityManager& entities) {
  entities.RegisterLogic<Monster>("Monster");
  entities.RegisterLogic<Hunting>("Hunting");
  entities.RegisterLogic<HuntingM>("HuntingM");
  entities.RegisterLogic<MapCamera>("MapCamera");
}

void RegisterCreatureComponents(Engine::ComponentRegistry& registry) {
  registry.Register("MonsterMap", AddPlain<MonsterMap>);
  registry.Register("MonsterAnimation", AddPlain<MonsterAnimation>);
  registry.Register("BossAnimation", AddPlain<BossAnimation>);
  registry.Register("Sperm_Whale", AddPlain<Sperm_Whale>);
}

}  // namespace Zavrin
