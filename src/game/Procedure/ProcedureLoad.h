#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// Reached for the load scene (id 2); does only what every procedure does.
class ProcedureLoad : public Framework::ProcedureBase {};

}  // namespace Zavrin
