/*
 * Ties the names used by entity shows and templates to the creature classes behind them. Logics go
 * to the entity manager, and components go to the template registry with a function that adds each
 * one to an object. MonsterInfo needs its own such function because its widgets are given as
 * paths, which are resolved later through callbacks into the new component.
 */
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/entity/EntityManager.h"
#include "game/Entity/BossAnimation.h"
#include "game/Entity/EntitySetup.h"
#include "game/Entity/Hunting.h"
#include "game/Entity/HuntingM.h"
#include "game/Entity/MapCamera.h"
#include "game/Entity/MiniMap.h"
#include "game/Entity/Monster.h"
#include "game/Entity/MonsterAnimation.h"
#include "game/Entity/MonsterInfo.h"
#include "game/Entity/MonsterMap.h"
#include "game/Entity/Sperm_Whale.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

/// A component of type T on the object at `path` of the template, for a widget field.
template <class T>
void ResolveWidget(const Engine::FieldReader& fields, std::string_view key, std::function<void(T*)> use) {
  // An absent key is no error: the setter is not called and the widget stays as the component made
  // it.
  if (!fields.Has(key)) return;
  // The key is copied into the callback because the view it came from may be gone when the path is
  // resolved.
  fields.ResolveLater(
      fields.String(key, ""), [key = std::string(key), use = std::move(use)](Engine::Transform* at) {
        if (at == nullptr) return;  // reported as a missing object
        T* widget = at->GetObject().GetComponent<T>();
        // An object that exists but lacks the widget type throws, naming the field, for example
        // "hpBar" pointing at an object with a Text but no Image.
        if (widget == nullptr)
          throw std::runtime_error("field '" + key + "': the object there has no such widget");
        use(widget);
      });
}

// { "type": "MonsterInfo", "nameText": "Name", "hpText": "Hp", "hpBar": "Bar/Fill", "head": "Head",
//   "showTime": 1 }: the widgets by their paths in the template.
bool AddMonsterInfo(Engine::Object& object, const Engine::FieldReader& fields) {
  // Both checks run before the component is added, so a rejected entry leaves no half-configured
  // MonsterInfo on the object.
  if (!Rules::CheckKnown(fields, {"nameText", "hpText", "hpBar", "head", "showTime"})) return false;
  float showTime = 1.0f;
  if (!Rules::ReadFloat(fields, "showTime", 1.0f, 0.0f, std::numeric_limits<float>::max(), showTime))
    return false;
  auto& info = object.AddComponent<MonsterInfo>();
  info.SetShowTime(showTime);
  // These callbacks hold a reference to the component, so it must stay alive and in place until
  // the paths are resolved.
  ResolveWidget<Engine::Text>(fields, "nameText", [&info](Engine::Text* text) { info.SetNameText(text); });
  ResolveWidget<Engine::Text>(fields, "hpText", [&info](Engine::Text* text) { info.SetHpText(text); });
  ResolveWidget<Engine::Image>(fields, "hpBar", [&info](Engine::Image* bar) { info.SetHpBar(bar); });
  ResolveWidget<Engine::Image>(fields, "head", [&info](Engine::Image* head) { info.SetHead(head); });
  Rules::ApplyEnabled(info, fields);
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
  // Each string is what a template writes as "type", so changing one here breaks the templates
  // that use it.
  registry.Register("MonsterMap", Rules::AddPlain<MonsterMap>);
  registry.Register("MiniMap", MiniMap::AddFromTemplate);
  registry.Register("MonsterAnimation", Rules::AddPlain<MonsterAnimation>);
  registry.Register("BossAnimation", Rules::AddPlain<BossAnimation>);
  registry.Register("Sperm_Whale", Rules::AddPlain<Sperm_Whale>);
  registry.Register("MonsterInfo", AddMonsterInfo);
}

}  // namespace Zavrin
