/*
 * Builds the two failure messages of a table, each naming it by its full name; both only return
 * text and change nothing.
 */
#include "framework/datatable/DataTableBase.h"

#include "framework/log/Text.h"

namespace Framework {

std::string DataTableBase::ParseFailure(std::string_view line, int lineNumber,
                                        std::string_view reason) const {
  const std::string where =
      Text::Format("line {0}: {1}", lineNumber, reason.empty() ? "parse failed" : reason);
  return Text::Format("Can not parse data table '{0}' at '{1}' with exception '{2}'.", m_FullName, line,
                      where);
}

std::string DataTableBase::DuplicateIdFailure(int id) const {
  return Text::Format("Already exist '{0}' in data table '{1}'.", id, m_FullName);
}

}  // namespace Framework
