/*
 * Creates one object of each game procedure and hands its ownership to the procedure manager. The
 * objects outlast a single visit, so their fields keep their values between visits unless OnEnter
 * or OnLeave resets them.
 */
#include "game/Procedure/ProcedureRegistration.h"

#include <memory>

#include "framework/procedure/ProcedureManager.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Procedure/ProcedureCheckVersion.h"
#include "game/Procedure/ProcedureLaunch.h"
#include "game/Procedure/ProcedureLoad.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/Procedure/ProcedurePreload.h"
#include "game/Procedure/ProcedureSplash.h"

namespace Zavrin {

// ChangeState names its target by type, so a new procedure has to be added here before another can
// change to it.
void RegisterProcedures(Framework::ProcedureManager& procedures) {
  procedures.AddProcedure(std::make_unique<ProcedureLaunch>());
  procedures.AddProcedure(std::make_unique<ProcedureSplash>());
  procedures.AddProcedure(std::make_unique<ProcedureCheckVersion>());
  procedures.AddProcedure(std::make_unique<ProcedurePreload>());
  procedures.AddProcedure(std::make_unique<ProcedureChangeScene>());
  procedures.AddProcedure(std::make_unique<ProcedureMenu>());
  procedures.AddProcedure(std::make_unique<ProcedureLoad>());
  procedures.AddProcedure(std::make_unique<ProcedureMain>());
}

}  // namespace Zavrin
