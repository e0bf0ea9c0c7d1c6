#include "game/Procedure/ProcedureMain.h"

#include "game/Game/GameBase.h"

namespace Zavrin {

ProcedureMain::ProcedureMain() = default;
ProcedureMain::~ProcedureMain() = default;

void ProcedureMain::StartGame() {}
void ProcedureMain::RestartGame() {
  KeepNormalGame();
  _isRestartGame = true;
}
void ProcedureMain::KeepNormalGame() {}
void ProcedureMain::OnInit() {}
void ProcedureMain::OnEnter() {}
void ProcedureMain::OnUpdate(float /*dt*/, float /*realDt*/) {}
void ProcedureMain::OnLeave(bool /*isShutdown*/) {}
void ProcedureMain::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void ProcedureMain::OnGameSuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void ProcedureMain::OnGameReturnToMenu(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void ProcedureMain::OnRestartGame(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void ProcedureMain::OnOpenUiFormSuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void ProcedureMain::CloseFormSafe(std::string_view /*formName*/, Framework::UIFormLogic* /*form*/,
                                  bool /*closeRightnow*/) {}
void ProcedureMain::HideAllEntities() {}

}  // namespace Zavrin
