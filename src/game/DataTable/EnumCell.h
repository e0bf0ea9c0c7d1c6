#pragma once

#include "framework/datatable/DataRowReader.h"
#include "game/Base/EnumUtility.h"

namespace Zavrin {

/// Reads an integer cell into an enumeration: a number that is no value of it reads as its
/// value 0 without complaint (data files may carry numbers this build does not know), while a
/// cell that is not a number fails the row like any integer cell.
template <class E>
Framework::DataRowReader& ReadEnumCell(Framework::DataRowReader& cells, E& out) {
  int number = 0;
  const bool wasOk = cells.Ok();
  cells.Read(number);
  if (wasOk && cells.Ok()) out = EnumUtility<E>::IntConvertToEnum(number);
  return cells;
}

}  // namespace Zavrin
