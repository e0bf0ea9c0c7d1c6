#include "game/UI/GameForm.h"

namespace Zavrin {

GameForm::GameForm() {}

void GameForm::OnInit(const std::any& userData) { UGuiForm::OnInit(userData); }
void GameForm::OnOpen(const std::any& userData) { UGuiForm::OnOpen(userData); }
void GameForm::OnClose(bool isShutdown, const std::any& userData) { UGuiForm::OnClose(isShutdown, userData); }
void GameForm::OnUpdate(float dt, float realDt) { UGuiForm::OnUpdate(dt, realDt); }

void GameForm::OnPlayerAttack1() {}
void GameForm::OnPlayerPickUp() {}
void GameForm::OnGetWife() {}
void GameForm::OnPlayerEat() {}
void GameForm::OnUp() {}
void GameForm::OnUpNum() {}
void GameForm::OnDown() {}
void GameForm::OnDownNum() {}
void GameForm::OnPauseBtnClick() {}
void GameForm::OnGuideBtnClick() {}
void GameForm::OnNewGuideLeftBtnClick() {}
void GameForm::OnNewGuidRightBtnClick() {}
void GameForm::OnNewGuideCloseBtnClick() {}
void GameForm::OnToggleValueChange() {}
void GameForm::OnAddExpBtnClick() {}
void GameForm::SetBtnEnable(Engine::Object* /*button*/, bool /*enable*/) {}
void GameForm::ActiveTooltip(bool isActive) { _isShowTooltip = isActive; }
void GameForm::SendEatEvent(int /*addSp*/, int /*addExp*/) {}

}  // namespace Zavrin
