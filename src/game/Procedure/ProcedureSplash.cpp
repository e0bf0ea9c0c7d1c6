#include "game/Procedure/ProcedureSplash.h"

#include "framework/base/BaseComponent.h"
#include "game/Base/GameEntry.h"
#include "game/Procedure/ProcedureCheckVersion.h"
#include "game/Procedure/ProcedurePreload.h"

namespace Zavrin {

void ProcedureSplash::OnUpdate(float /*dt*/, float /*realDt*/) {
  // Development builds read the assets straight from the source tree: nothing to check.
  if (GameEntry::Base().EditorResourceMode()) {
    ChangeState<ProcedurePreload>();
  } else {
    ChangeState<ProcedureCheckVersion>();
  }
}

}  // namespace Zavrin
