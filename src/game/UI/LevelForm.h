#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "framework/event/GameEventArgs.h"
#include "game/Base/DataIds.h"
#include "game/UI/UGuiForm.h"

namespace Engine {
class Object;
}

namespace Zavrin {

class ProcedureMenu;
class SkinItem;

/// The level and skin choice: each SkinItem entry is a level shown as the creature skin it
/// comes with. The first level is always open; the others open after a rewarded video, stored
/// as "Setting.SkinId<level>". Entering writes the chosen level to the data node
/// "Level.TargetLevel" and tells the menu procedure to start the game.
///
/// Operations: OnLevelBtnClick (the sender is the entry, or a widget inside it), OnEnterBtnClick,
/// OnReturnBtnClick, RefreshSkinInfo, RefreshSkinSelectState.
class LevelForm : public UGuiForm {
 public:
  LevelForm();
  std::string_view TypeName() const override { return "LevelForm"; }

  /// Chooses the level of the entry `level` belongs to (nullptr: the first level), whether it
  /// is open or not.
  void OnLevelBtnClick(Engine::Object* level);
  void OnEnterBtnClick();
  void OnReturnBtnClick();
  /// Names each entry after its level and shows its lock exactly when the level is shut.
  void RefreshSkinInfo();
  /// Tints the chosen entry with selectedColor and the others with normalColor.
  void RefreshSkinSelectState();
  /// The reward of an unlocking video: stores the unlock and refreshes the entries.
  void OnLockSharkSkin(const void* sender, const Framework::GameEventArgs& e);

  int CurrentSkinId() const { return _currentSkinId; }
  const std::vector<SkinItem*>& SkinItems() const { return _skinItems; }

  Engine::Vec4 normalColor{1.0f, 1.0f, 1.0f, 0.6f};
  Engine::Vec4 selectedColor{1.0f, 0.82f, 0.25f, 1.0f};

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;
  /// A form torn down without a close (its object destroyed) must not stay subscribed.
  void OnDestroy() override;

 private:
  void Unsubscribe();

  ProcedureMenu* procedureMenu = nullptr;
  std::vector<SkinItem*> _skinItems;
  int _currentSkinId = DataIds::Levels.first;
  bool m_Subscribed = false;
};

}  // namespace Zavrin
