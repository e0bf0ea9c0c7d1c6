// Placeholder bodies while the procedures are written; replaced file by file.
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Procedure/ProcedureCheckVersion.h"
#include "game/Procedure/ProcedureLaunch.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/Procedure/ProcedurePreload.h"
#include "game/Procedure/ProcedureSplash.h"

namespace Zavrin {
// A body written in another source file has to be removed here in the same change, because two
// definitions of one member function fail to link. The signatures must also keep matching the
// class declarations in the included headers.
void ProcedureLaunch::OnEnter() {}
void ProcedureLaunch::OnUpdate(float, float) {}
void ProcedurePreload::OnEnter() {}
void ProcedurePreload::OnUpdate(float, float) {}
void ProcedurePreload::OnLeave(bool) {}
void ProcedureChangeScene::OnEnter() {}
void ProcedureChangeScene::OnUpdate(float, float) {}
void ProcedureChangeScene::OnLeave(bool) {}
void ProcedureMenu::OnEnter() {}
void ProcedureMenu::OnUpdate(float, float) {}
}  // namespace Zavrin
