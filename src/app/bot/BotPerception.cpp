/*
 * Turns the live game into a BotSituation: which forms are open, which HUD buttons are lit, the
 * state of the player's creature, and the monsters and targets around it. Look runs the steps in a
 * fixed order, forms first, then the player, and goes on to entity groups and scene foods only
 * when a player was found. Two searches are costly and therefore cached: the HUD's widgets, kept
 * per serial id of the game form, and the scene foods, kept per player id. Everything else is read
 * anew at each look.
 */
#include "app/bot/BotPerception.h"

#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/AbsMonsterData.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Entity/Entity.h"
#include "game/Entity/FastFoodData.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/WifeData.h"

namespace Zavrin::App {

namespace {

/// Scene foods get ids of their own, far below the entity ids the game hands out.
constexpr int SceneFoodIdBase = -1000000;

/// The record of a shown entity of the game, or nullptr.
const EntityData* RecordOf(const Engine::Object& object) {
  const auto* entity = object.GetComponent<Framework::Entity>();
  // An object without an entity component, or with one that is not available, yields nullptr,
  // which makes ForEachShown pass over it.
  if (entity == nullptr || !entity->IsAvailable()) return nullptr;
  return Zavrin::Entity::RecordOf(*entity);
}

/// Visits the shown entities of a group that hang from its root (an item carried by the
/// creature hangs from the creature instead and is not visited).
template <class Visit>
void ForEachShown(const Framework::EntityGroup* group, Visit&& visit) {
  if (group == nullptr) return;
  for (const Engine::Transform* child : group->GetRoot().GetTransform().GetChildren()) {
    const Engine::Object& object = child->GetObject();
    // Hidden children and those already marked for destruction are skipped, so the visitor gets
    // only objects that are still in play.
    if (!object.IsActiveInHierarchy() || object.IsDestroyRequested()) continue;
    if (const EntityData* record = RecordOf(object)) visit(object, *record);
  }
}

}  // namespace

BotPerception::BotPerception(Framework::FrameworkHost& host) : m_Host(host), m_World(host.World()) {
  // Each path sits at its BotForm value, which lets LookAtForms walk forms and paths with one
  // index.
  m_FormAssets[static_cast<int>(BotForm::Menu)] = AssetUtility::GetUIFormAsset("MenuForm");
  m_FormAssets[static_cast<int>(BotForm::Level)] = AssetUtility::GetUIFormAsset("LevelForm");
  m_FormAssets[static_cast<int>(BotForm::Game)] = AssetUtility::GetUIFormAsset("GameForm");
  m_FormAssets[static_cast<int>(BotForm::GameOver)] = AssetUtility::GetUIFormAsset("TipsSmallForm");
  m_FormAssets[static_cast<int>(BotForm::Result)] = AssetUtility::GetUIFormAsset("ResultForm");
  // Room for 64 foods up front; this is capacity, not a limit, and a larger scene makes the list
  // grow.
  m_SceneFoods.reserve(64);
}

void BotPerception::Look(BotSituation& out) {
  // Starts from defaults, so targets, monsters and flags of the previous look cannot linger when a
  // later step returns early.
  out = BotSituation{};
  out.time = m_World.GetTime().unscaledTime;
  LookAtForms(out);
  LookAtPlayer(out);
  if (!out.hasPlayer) {
    m_SceneFoods.clear();  // the scene may go with the game; gathered again for the next one
    m_FoodsPlayerId = 0;
    return;
  }
  LookAtGroups(out);
  // The search walks the objects of the whole world, so it runs once per player id. The list then
  // stays as it is until the id changes or the player is gone.
  if (m_FoodsPlayerId != out.playerId) {
    m_FoodsPlayerId = out.playerId;
    FindSceneFoods();
  }
  LookAtSceneFoods(out);
}

void BotPerception::LookAtForms(BotSituation& out) {
  for (int i = 0; i < static_cast<int>(BotForm::Count); ++i) {
    Framework::UIForm* form = m_Host.UI().GetUIForm(m_FormAssets[i]);
    // A form that is loaded but not open counts as absent, and the rest of the look sees it as
    // nullptr.
    m_Forms[i] = form != nullptr && form->IsOpen() ? form : nullptr;
  }
  out.menuOpen = Form(BotForm::Menu) != nullptr;
  out.levelOpen = Form(BotForm::Level) != nullptr;
  out.gameFormOpen = Form(BotForm::Game) != nullptr;
  out.gameOverDialogOpen = Form(BotForm::GameOver) != nullptr;
  out.resultOpen = Form(BotForm::Result) != nullptr;
  // The dialog a player would answer first: the one on top of everything.
  for (BotForm form : {BotForm::GameOver, BotForm::Result, BotForm::Level, BotForm::Menu}) {
    // The first open form in the order above wins: with the game-over dialog and the menu both
    // open, dialogSerial is the game-over dialog's. With none of the four open it keeps its
    // default.
    if (Framework::UIForm* open = Form(form)) {
      out.dialogSerial = open->GetSerialId();
      break;
    }
  }

  Framework::UIForm* game = Form(BotForm::Game);
  if (game == nullptr) {
    // The widgets belong to the form, so their pointers are dropped with it; serial 0 makes the
    // next game form search again.
    m_ControlsFormSerial = 0;
    m_Joystick = nullptr;
    m_AttackButton = m_PickupButton = m_WifeButton = nullptr;
    m_EatingPanel = nullptr;
    m_TutorialPanel = nullptr;
    return;
  }
  // Another serial id means another opening of the form, for which the kept pointers no longer
  // count.
  if (game->GetSerialId() != m_ControlsFormSerial) FindControls(*game);
  out.joystickFound = m_Joystick != nullptr;
  auto lit = [](const Engine::ControlButton* button) {
    return button != nullptr && button->IsActivated() && button->IsActiveAndEnabled();
  };
  out.attackLit = lit(m_AttackButton);
  out.pickupLit = lit(m_PickupButton);
  out.wifeLit = lit(m_WifeButton);
  out.eating = m_EatingPanel != nullptr && m_EatingPanel->IsActiveInHierarchy();
  out.tutorialOpen = m_TutorialPanel != nullptr && m_TutorialPanel->IsActiveInHierarchy();
}

// Keeps only pointers to the widgets; whether a button is lit or a panel shows is read from them
// at each look. A widget that is not found stays nullptr and reads as unlit or closed.
void BotPerception::FindControls(Framework::UIForm& gameForm) {
  m_ControlsFormSerial = gameForm.GetSerialId();
  m_Joystick = nullptr;
  m_AttackButton = m_PickupButton = m_WifeButton = nullptr;
  m_EatingPanel = nullptr;
  m_TutorialPanel = nullptr;
  gameForm.GetObject().VisitSubtree(true, [&](const Engine::Object& object) {
    // The two panels count only as direct children of the form, so a deeper object of the same
    // name is not mistaken for one.
    const bool onForm = object.GetTransform().GetParent() == &gameForm.GetObject().GetTransform();
    if (m_EatingPanel == nullptr && onForm && object.GetName() == EatingPanelName) {
      m_EatingPanel = const_cast<Engine::Object*>(&object);
    }
    if (m_TutorialPanel == nullptr && onForm && object.GetName() == TutorialPanelName) {
      m_TutorialPanel = const_cast<Engine::Object*>(&object);
    }
    if (auto* stick = object.GetComponent<Engine::VirtualJoystick>();
        stick != nullptr && m_Joystick == nullptr && stick->GetName() == JoystickName) {
      m_Joystick = stick;
    }
    if (auto* button = object.GetComponent<Engine::ControlButton>()) {
      const std::string& name = button->GetName();
      // For the buttons the last match in the walk wins, while the joystick and the panels keep
      // the first.
      if (name == AttackButtonName) m_AttackButton = button;
      if (name == PickupButtonName) m_PickupButton = button;
      if (name == WifeButtonName) m_WifeButton = button;
    }
    return true;
  });
}

void BotPerception::LookAtPlayer(BotSituation& out) {
  ForEachShown(m_Host.Entity().GetEntityGroup("Player"),
               [&](const Engine::Object& object, const EntityData& record) {
                 const auto* player = dynamic_cast<const PlayerData*>(&record);
                 // Only the first player record is taken; further ones in the group are ignored.
                 if (player == nullptr || out.hasPlayer) return;
                 out.hasPlayer = true;
                 out.playerId = player->Id();
                 out.playerPosition = object.GetTransform().GetPosition();
                 out.playerForward = object.GetTransform().Forward();
                 out.level = player->Level();
                 out.hp = player->HP();
                 out.maxHp = player->MaxHP();
                 out.sp = player->Sp();
                 out.maxSp = player->MaxSp();
               });
  if (!out.hasPlayer) return;
  const Framework::SettingManager& settings = m_Host.Setting();
  // Both settings fall back to 0, and 0 < 0 is false, so no wife may be taken until a maximum is
  // stored. With a maximum of 3, a count of 2 allows one more and a count of 3 does not.
  out.mayTakeWife =
      settings.GetInt(SettingKeys::WifeCount, 0) < settings.GetInt(SettingKeys::MaxWifeCount, 0);
}

void BotPerception::LookAtGroups(BotSituation& out) {
  Framework::EntityManager& entities = m_Host.Entity();
  // This group mixes prey and monsters, told apart by the type of their record; a record of
  // neither kind is left out.
  ForEachShown(entities.GetEntityGroup("Monster"),
               [&](const Engine::Object& object, const EntityData& record) {
                 const Engine::Vec3 position = object.GetTransform().GetPosition();
                 // The crowd is mostly prey, and prey has no subclasses: one type comparison
                 // spares it the cast's walk up the record's bases.
                 if (typeid(record) == typeid(HuntingData)) {
                   out.AddTarget(BotTargetKind::Prey, record.Id(), position);
                 } else if (dynamic_cast<const AbsMonsterData*>(&record) != nullptr) {
                   // Monsters are passed on as bare positions, without an id, unlike targets.
                   out.AddMonster(position);
                 }
               });
  ForEachShown(entities.GetEntityGroup("FastFood"),
               [&](const Engine::Object& object, const EntityData& record) {
                 out.AddTarget(BotTargetKind::Food, record.Id(), object.GetTransform().GetPosition());
               });
  ForEachShown(entities.GetEntityGroup("CollectionItem"),
               [&](const Engine::Object& object, const EntityData& record) {
                 out.AddTarget(BotTargetKind::Item, record.Id(), object.GetTransform().GetPosition());
               });
  ForEachShown(entities.GetEntityGroup("Wife"), [&](const Engine::Object& object, const EntityData& record) {
    const auto* wife = dynamic_cast<const WifeData*>(&record);
    // Candidates are reported even when mayTakeWife is false; that flag is passed on separately.
    if (wife != nullptr && !wife->IsFamily)
      out.AddTarget(BotTargetKind::Wife, record.Id(), object.GetTransform().GetPosition());
  });
}

void BotPerception::FindSceneFoods() {
  m_SceneFoods.clear();
  m_World.ForEachObject(false, [&](const Engine::Object& object) {
    for (const auto& component : object.GetAllComponents()) {
      // The type name is compared first, so the cast is tried only on matching components.
      if (component->TypeName() != SceneFoodType) continue;
      if (auto* food = dynamic_cast<Engine::Behaviour*>(component.get())) m_SceneFoods.push_back(food);
    }
    return true;
  });
}

void BotPerception::LookAtSceneFoods(BotSituation& out) {
  for (std::size_t i = 0; i < m_SceneFoods.size(); ++i) {
    const Engine::Behaviour* food = m_SceneFoods[i];
    const Engine::Object& object = food->GetObject();
    // A food that is skipped keeps its place in the list, so the ids of the others do not shift.
    if (object.IsDestroyRequested() || !food->IsActiveAndEnabled()) continue;
    // Ids count downwards from the base: index 0 gives -1000000, index 5 gives -1000005. They hold
    // until the list is gathered again, so a food can be recognised from one look to the next.
    out.AddTarget(BotTargetKind::Food, SceneFoodIdBase - static_cast<int>(i),
                  object.GetTransform().GetPosition());
  }
}

}  // namespace Zavrin::App
