/*
 * Stores why a row failed to parse and turns that into the false its parser returns.
 */
#include "framework/datatable/DataRowBase.h"

#include <utility>

namespace Framework {

bool DataRowBase::Fail(std::string message) {
  m_ParseError = std::move(message);
  return false;
}

// Fail runs only when the reader has an error, so success leaves m_ParseError as it was.
bool DataRowBase::Finish(const DataRowReader& reader) { return reader.Ok() || Fail(reader.Error()); }

}  // namespace Framework
