#pragma once

#include <string>

#include "framework/resource/LoadAssetSuccessEventArgsOf.h"

namespace Framework {

/// A table file was read and its table registered (DataTableManager::LoadDataTable). Fired
/// (queued) by the data-table manager.
class LoadDataTableSuccessEventArgs final
    : public LoadAssetSuccessEventArgsOf<LoadDataTableSuccessEventArgs> {
 public:
  std::string DataRowTypeName;  // the row type's registered name ("Zavrin.DREntity")
  std::string DataTableName;    // the table's own name; empty for none
};

}  // namespace Framework
