#pragma once

namespace Framework {
class ProcedureManager;
}

namespace Zavrin {

/// Adds every procedure of the game; the launch is the entrance.
void RegisterProcedures(Framework::ProcedureManager& procedures);

}  // namespace Zavrin
