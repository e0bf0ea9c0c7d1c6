#pragma once

#include <string>

#include "framework/resource/LoadAssetFailureEventArgsOf.h"

namespace Framework {

/// A table file that could not be read, or whose table could not be created (nothing is
/// registered). Fired (queued) by the data-table manager.
class LoadDataTableFailureEventArgs final
    : public LoadAssetFailureEventArgsOf<LoadDataTableFailureEventArgs> {
 public:
  std::string DataRowTypeName;  // the row type's registered name
  std::string DataTableName;    // the table's own name; empty for none
};

}  // namespace Framework
