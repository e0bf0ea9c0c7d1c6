#pragma once

#include "framework/datatable/DataTableManager.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {

/// The usual way the game fetches a row: DataTableUtility::GetData<DRPlayer>(1).
namespace DataTableUtility {

/// The row with this id from the table of T (GameEntry::DataTable()); nullptr when the table is
/// not loaded or has no such row. T must be registered (RegisterDataRowTypes).
template <class T>
const T* GetData(int id) {
  const Framework::DataTable<T>* table = GameEntry::DataTable().GetDataTable<T>();
  return table != nullptr ? table->GetDataRow(id) : nullptr;
}

}  // namespace DataTableUtility

}  // namespace Zavrin
