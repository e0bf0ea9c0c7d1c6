#pragma once

#include <string>
#include <typeindex>

namespace Framework {

/// Readable name of a type for log lines ("Zavrin::ProcedureMenu"); the raw name when the
/// toolchain cannot demangle it. Takes typeid(T) as well.
std::string TypeName(std::type_index type);

}  // namespace Framework
