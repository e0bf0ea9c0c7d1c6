#pragma once

namespace Framework {
class DataTableManager;
}

namespace Zavrin {

/// Registers every row type of the game under its full name ("Zavrin.DREntity" ...), so the
/// preload can load the tables by name.
void RegisterDataRowTypes(Framework::DataTableManager& dataTables);

}  // namespace Zavrin
