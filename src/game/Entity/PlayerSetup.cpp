/*
 * Builds creature components from template fields and registers the entity logics and component
 * builders by name. Each builder here first refuses unknown fields, then reads and checks the
 * values, and adds its component only when all of them passed, so a bad template leaves no
 * half-configured component behind. A builder reports failure by returning false. HomeEntry and
 * FastFoodItem_InScene bring builders of their own, which are only registered here.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/MaterialParser.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/entity/EntityManager.h"
#include "game/Entity/CollectionItem.h"
#include "game/Entity/EntitySetup.h"
#include "game/Entity/FastFood.h"
#include "game/Entity/FastFoodItem_InScene.h"
#include "game/Entity/HomeEntry.h"
#include "game/Entity/PickupParent.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerAnimation.h"
#include "game/Entity/PlayerSkin.h"
#include "game/Entity/SkillCd.h"
#include "game/Entity/Wife.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

bool AddPickupParent(Engine::Object& object, const Engine::FieldReader& fields) {
  // The empty list means that this component accepts no fields.
  if (!Rules::CheckKnown(fields, {})) return false;
  object.AddComponent<PickupParent>();
  return true;
}

bool AddPlayerAnimation(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"skillRadius", "skillDistance"})) return false;
  float radius = 0.0f;
  float distance = 0.0f;
  // Both values have a default of 4 and bounds of 0 and 1000. They go into locals first, because
  // the component must not exist yet if the second one fails.
  if (!Rules::ReadFloat(fields, "skillRadius", 4.0f, 0.0f, 1000.0f, radius) ||
      !Rules::ReadFloat(fields, "skillDistance", 4.0f, 0.0f, 1000.0f, distance))
    return false;
  auto& animation = object.AddComponent<PlayerAnimation>();
  animation.skillRadius = radius;
  animation.skillDistance = distance;
  Rules::ApplyEnabled(animation, fields);
  return true;
}

// The order of the list is the skin order: the first material belongs to skin id 9001, the sixth
// to 9006.
bool AddPlayerSkin(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"materials"})) return false;
  const nlohmann::json& list = fields.Raw("materials");
  if (!list.is_array()) {
    fields.Error("field 'materials': expected a list of material objects");
    return false;
  }
  std::vector<std::shared_ptr<Engine::Material>> materials;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string error;
    std::optional<Engine::Material> material = Engine::ParseMaterial(list[i], &error);
    if (!material) {
      // The index in the message counts from 0, so a fault in the third material is reported as
      // materials[2].
      fields.Error("field 'materials[" + std::to_string(i) + "]': " + error);
      return false;
    }
    materials.push_back(std::make_shared<Engine::Material>(std::move(*material)));
  }
  // Five materials are refused and six accepted. Extra ones are kept, but ApplySkin never reaches
  // them, as it stops at SkinCount.
  if (materials.size() < static_cast<std::size_t>(PlayerSkin::SkinCount)) {
    fields.Error("field 'materials': expected " + std::to_string(PlayerSkin::SkinCount) +
                 " materials, one per skin, got " + std::to_string(materials.size()));
    return false;
  }
  object.AddComponent<PlayerSkin>().PlayerSkinMaterials = std::move(materials);
  return true;
}

bool AddSkillCd(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"skillCdTime", "autoUpdate"})) return false;
  float time = 0.0f;
  // The lower bound of 0.01 keeps the length above zero, since SkillCd divides by it to fill the
  // overlay.
  if (!Rules::ReadFloat(fields, "skillCdTime", 8.0f, 0.01f, 3600.0f, time)) return false;
  auto& cd = object.AddComponent<SkillCd>();
  cd._skillCdTime = time;
  cd.autoUpdate = fields.Bool("autoUpdate", true);
  Rules::ApplyEnabled(cd, fields);
  return true;
}

}  // namespace

// The strings are the keys under which the logic classes are found, so changing one also means
// changing whatever asks for it.
void RegisterPlayerLogics(Framework::EntityManager& entities) {
  entities.RegisterLogic<Player>("Player");
  entities.RegisterLogic<Wife>("Wife");
  entities.RegisterLogic<CollectionItem>("CollectionItem");
  entities.RegisterLogic<FastFood>("FastFood");
}

// PlayerSkin and SkillCd are registered under the same text that their TypeName returns; keep the
// two in step.
void RegisterPlayerComponents(Engine::ComponentRegistry& registry) {
  registry.Register("PickupParent", AddPickupParent);
  registry.Register("PlayerAnimation", AddPlayerAnimation);
  registry.Register("PlayerSkin", AddPlayerSkin);
  registry.Register("SkillCd", AddSkillCd);
  registry.Register("HomeEntry", HomeEntry::AddFromTemplate);
  registry.Register("FastFoodItem_InScene", FastFoodItem_InScene::AddFromTemplate);
}

}  // namespace Zavrin
