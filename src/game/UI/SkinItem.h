#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/Base/DataIds.h"

namespace Engine {
class Object;
class RawImage;
}  // namespace Engine

namespace Zavrin {

/// One entry of the level form: a level, shown as the creature skin it comes with. The entry's
/// place among its siblings gives its level (the first is 9001); its raw image shows the live
/// preview of the skin, and its "LockBg" overlay covers it until the level is unlocked. Pressing
/// the overlay asks for the rewarded video that unlocks the level.
class SkinItem : public Engine::Behaviour {
 public:
  /// The level of the first entry.
  static constexpr int FirstLevel = DataIds::Levels.first;
  /// Name of the lock overlay child.
  static constexpr std::string_view LockName = "LockBg";

  std::string_view TypeName() const override { return "SkinItem"; }

  /// The lock overlay; nullptr when the entry has none.
  Engine::Object* LockGo();
  /// The first raw image of the entry (inactive ones included); nullptr when it has none.
  Engine::RawImage* DynamicSkinRawImage();
  /// FirstLevel + the entry's index among its siblings.
  int Level();

  /// Shows the lock overlay exactly when the level is not open.
  void SetLockState(bool isOpen);

 protected:
  void Awake() override;

 private:
  void OnLockClicked();

  Engine::Object* m_LockGo = nullptr;
  Engine::RawImage* _dynamicSkinRawImage = nullptr;
  int m_Level = 0;
};

}  // namespace Zavrin
