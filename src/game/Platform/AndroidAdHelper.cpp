#include "game/Platform/AndroidAdHelper.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Event/AddExpEventArgs.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/UI/LevelForm.h"

namespace {

// The id becomes part of a settings key: only a level number (decimal digits) may.
bool IsLevelNumber(std::string_view id) {
  return !id.empty() && id.size() <= 9 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void AndroidAdHelper::UnlockSkin(std::string_view skinId) {
  using Zavrin::GameEntry;
  if (!IsLevelNumber(skinId)) {
    Framework::Log::Warning("Skin id '{0}' to unlock is no level number; nothing is unlocked.", skinId);
    return;
  }
  Framework::SettingManager& settings = GameEntry::Setting();
  settings.SetBool(Zavrin::SettingKeys::SkinUnlocked(skinId), true);
  // What the player paid for with a video must survive a crash right after it.
  settings.Save();
  // The forms hang under the UI manager's root; a closed level form waits there inactive.
  Zavrin::LevelForm* levelForm =
      GameEntry::UI().GetCanvas().GetObject().GetComponentInChildren<Zavrin::LevelForm>(true);
  if (levelForm != nullptr) {
    levelForm->RefreshSkinInfo();
  } else {
    Framework::Log::Warning("解锁过程中出现问题：{0}", "no level form to refresh");
  }
  Framework::Log::Info("解锁皮肤");
}

void AndroidAdHelper::AddExp() {
  auto* e = Zavrin::GameEntry::Event().Acquire<Zavrin::AddExpEventArgs>();
  Zavrin::GameEntry::Event().Fire(this, e);
  Framework::Log::Info("增加大量经验");
}

void AndroidAdHelper::Relife() {
  // A procedure of a framework that has gone (an earlier run in the same process) is no main
  // procedure any more: only the one the current framework holds may restart.
  const bool current = _procedureMain != nullptr && Zavrin::GameEntry::IsReady() &&
                       Zavrin::GameEntry::Procedure().GetProcedure<Zavrin::ProcedureMain>() == _procedureMain;
  if (!current) {
    Framework::Log::Warning("复活失败");
    return;
  }
  _procedureMain->RestartGame();
  Framework::Log::Info("复活");
}
