/*
 * Sets the menu up on entry, then idles each update until the start flag rises, and only then
 * stores the scene id and game mode and hands over to the scene change.
 */
#include "game/Procedure/ProcedureMenu.h"

#include "framework/base/BaseComponent.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Base/SkinComponent.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Sound/SoundExtension.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"

namespace Zavrin {

void ProcedureMenu::OnEnter() {
  GameEntry::DataNode().SetData("Setting.PlayerLevel",
                                GameEntry::Setting().GetInt(SettingKeys::PlayerLevel, 1));
  // Leaving a paused game for the menu must not leave the menu frozen.
  if (GameEntry::Base().IsGamePaused()) GameEntry::Base().SetGameSpeed(1.0f);
  SoundExtension::SetVolume(GameEntry::Sound(), "Music", 0.6f);
  // A start leaves this flag true, so without the reset a second visit would leave the menu on its
  // first update.
  _isStartGame = false;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, this);
  GameEntry::Skin().ActiveSkinModel(true);
}

void ProcedureMenu::OnUpdate(float /*dt*/, float /*realDt*/) {
  if (!_isStartGame) return;
  GameEntry::Skin().ActiveSkinModel(false);
  SetData("NextSceneId", GameEntry::Config().GetInt("Scene.Main"));
  // The mode is not reset on entry: a start without a new choice uses the last one set.
  GameEntry::DataNode().SetData("GameMode", static_cast<int>(_currentGameMode));
  ChangeState<ProcedureChangeScene>();
}

}  // namespace Zavrin
