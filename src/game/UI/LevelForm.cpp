/*
 * Lets the player choose a skin entry and start the game with it. OnInit collects the entries and
 * gives them preview textures; OnOpen subscribes to the unlock event and selects the first level.
 * Each entry's object name holds its level number, which a click parses into _currentSkinId and
 * the highlighting compares against. OnEnterBtnClick hands the choice on through a data node,
 * while an unlock event saves a flag and refreshes the entries.
 */
#include "game/UI/LevelForm.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Base/SkinComponent.h"
#include "game/Event/Ad/AdUnlockLevelEventArgs.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/UI/SkinItem.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIUserData.h"

namespace Zavrin {

namespace {

using GameMain::Scripts::Event::Ad::AdUnlockLevelEventArgs;

/// The whole text as a decimal integer; none for anything else.
std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so `last` must reach `end`: "12"
  // gives 12, while "12a" and " 12" give none. A number too large for int sets `error`.
  if (text.empty() || error != std::errc{} || last != end) return std::nullopt;
  return value;
}

}  // namespace

LevelForm::LevelForm() {
  // This operation takes the sender, because the clicked object tells which level was chosen.
  RegisterOperation("OnLevelBtnClick", [this](Engine::Object* sender) { OnLevelBtnClick(sender); });
  RegisterOperation("OnEnterBtnClick", [this] { OnEnterBtnClick(); });
  RegisterOperation("OnReturnBtnClick", [this] { OnReturnBtnClick(); });
  RegisterOperation("RefreshSkinInfo", [this] { RefreshSkinInfo(); });
  RegisterOperation("RefreshSkinSelectState", [this] { RefreshSkinSelectState(); });
}

void LevelForm::OnInit(const std::any& userData) {
  UGuiForm::OnInit(userData);
  // Once entries are found, a later OnInit keeps them and their textures.
  if (_skinItems.empty()) {
    _skinItems = GetObject().GetComponentsInChildren<SkinItem>(true);
    const auto& textures = GameEntry::Skin().RenderTextures();
    for (std::size_t i = 0; i < _skinItems.size(); ++i) {
      Engine::RawImage* image = _skinItems[i]->DynamicSkinRawImage();
      // Entries and textures pair up by position. The warning names the missing image first, even
      // if the texture is missing too.
      if (image == nullptr || i >= textures.size()) {
        Framework::Log::Warning("LevelForm: skin entry {0} has {1}; it shows no preview.", i,
                                image == nullptr ? "no raw image" : "no preview camera");
        continue;
      }
      image->SetTexture(textures[i]);
    }
  }
  Framework::Log::Info("The number of skins is {0}.", _skinItems.size());
  for (std::size_t i = 0; i < _skinItems.size(); ++i) {
    // Names count up from FirstLevel, so the third entry is FirstLevel + 2. Choosing and
    // highlighting both rely on them.
    _skinItems[i]->GetObject().SetName(std::to_string(SkinItem::FirstLevel + static_cast<int>(i)));
  }
}

void LevelForm::OnOpen(const std::any& userData) {
  UGuiForm::OnOpen(userData);
  procedureMenu = UserDataAs<ProcedureMenu>(userData);
  // The flag prevents a second subscription if the form is opened again without a close between.
  if (!m_Subscribed) {
    m_Subscribed =
        GameEntry::Event().Subscribe(AdUnlockLevelEventArgs::EventId, this, &LevelForm::OnLockSharkSkin);
  }
  RefreshSkinInfo();
  // A null sender selects FirstLevel, so each opening starts there. RefreshSkinInfo goes first
  // because the highlighting compares the names it sets.
  OnLevelBtnClick(nullptr);
}

void LevelForm::OnClose(bool isShutdown, const std::any& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  Unsubscribe();
  procedureMenu = nullptr;
}

void LevelForm::OnDestroy() {
  UGuiForm::OnDestroy();
  // Unsubscribe reaches the event pool through GameEntry, hence the check. After an ordinary close
  // the flag is already false and nothing is left to undo.
  if (GameEntry::IsReady()) Unsubscribe();
}

void LevelForm::Unsubscribe() {
  if (!m_Subscribed) return;
  GameEntry::Event().Unsubscribe(AdUnlockLevelEventArgs::EventId, this, &LevelForm::OnLockSharkSkin);
  m_Subscribed = false;
}

void LevelForm::OnLevelBtnClick(Engine::Object* level) {
  if (level == nullptr) {
    _currentSkinId = SkinItem::FirstLevel;
  } else {
    // The choose button may sit on the entry or inside it; the entry's name is its level.
    const SkinItem* item = level->GetComponentInParent<SkinItem>();
    const std::string& name = item != nullptr ? item->GetObject().GetName() : level->GetName();
    const std::optional<int> id = ParseDecimal(name);
    if (!id) {
      Framework::Log::Warning("LevelForm: '{0}' is not a level number; the choice stays {1}.", name,
                              _currentSkinId);
      return;
    }
    _currentSkinId = *id;
  }
  Framework::Log::Info("当前选择的皮肤是：{0}", _currentSkinId);
  RefreshSkinSelectState();
}

void LevelForm::OnEnterBtnClick() {
  // Written before StartGame, so the chosen level is already in the data node when the game
  // starts.
  GameEntry::DataNode().SetData("Level.TargetLevel", _currentSkinId);
  Framework::Log::Info("进入游戏，当前选择的皮肤是{0}", _currentSkinId);
  if (procedureMenu != nullptr) {
    procedureMenu->StartGame();
  } else {
    Framework::Log::Warning("LevelForm has no menu procedure: no game is started.");
  }
  GameEntry::Ad().ShowInterstitialAd({});
  Close(true);
}

void LevelForm::OnReturnBtnClick() {
  // The menu form is handed procedureMenu before Close, since OnClose clears that pointer.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, procedureMenu);
  GameEntry::Ad().ShowInterstitialAd({});
  Close(true);
}

void LevelForm::RefreshSkinInfo() {
  for (std::size_t i = 0; i < _skinItems.size(); ++i) {
    SkinItem& item = *_skinItems[i];
    item.GetObject().SetName(std::to_string(SkinItem::FirstLevel + static_cast<int>(i)));
    // The first entry is open whatever the settings hold; the others count as locked until a flag
    // is saved.
    const bool isOpen =
        i == 0 || GameEntry::Setting().GetBool(SettingKeys::SkinUnlocked(item.Level()), false);
    // The argument is true for an open entry, not for a locked one.
    item.SetLockState(isOpen);
  }
  Framework::Log::Info("刷新关卡状态");
}

void LevelForm::RefreshSkinSelectState() {
  // Compared as text, since the entries carry their level as a name. Entries without an Image keep
  // their look.
  const std::string chosen = std::to_string(_currentSkinId);
  for (SkinItem* item : _skinItems) {
    auto* image = item->GetObject().GetComponent<Engine::Image>();
    if (image == nullptr) continue;
    image->SetColor(item->GetObject().GetName() == chosen ? selectedColor : normalColor);
  }
}

void LevelForm::OnLockSharkSkin(const void* /*sender*/, const Framework::GameEventArgs& e) {
  // The pointer form of dynamic_cast gives null for another event type instead of throwing.
  const auto* unlock = dynamic_cast<const AdUnlockLevelEventArgs*>(&e);
  if (unlock == nullptr) {
    Framework::Log::Warning("解锁关卡-没有参数");
    return;
  }
  const std::optional<int> level = ParseDecimal(unlock->level);
  if (!level) {
    Framework::Log::Warning("Can not unlock level '{0}': it is not a decimal number.", unlock->level);
    return;
  }
  Framework::Log::Debug("解锁关卡-{0}", *level);
  Framework::SettingManager& setting = GameEntry::Setting();
  // Set before the refresh, because RefreshSkinInfo reads the flag back from the settings.
  setting.SetBool(SettingKeys::SkinUnlocked(*level), true);
  setting.Save();
  RefreshSkinInfo();
  // Repaints the existing choice; unlocking a level does not select it.
  RefreshSkinSelectState();
}

}  // namespace Zavrin
