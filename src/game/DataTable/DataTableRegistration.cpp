#include "game/DataTable/DataTableRegistration.h"

#include "framework/datatable/DataTableManager.h"

namespace Zavrin {

void RegisterDataRowTypes(Framework::DataTableManager& /*dataTables*/) {}

}  // namespace Zavrin
