#pragma once

#include <any>

#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// The opener a form was handed as user data, or nullptr. Openers pass themselves (a
/// procedure's `this`, a form's `this`); one passed through its procedure base still counts.
template <class T>
T* UserDataAs(const std::any& userData) {
  if (T* const* typed = std::any_cast<T*>(&userData)) return *typed;
  if (Framework::ProcedureBase* const* procedure = std::any_cast<Framework::ProcedureBase*>(&userData)) {
    return dynamic_cast<T*>(*procedure);
  }
  return nullptr;
}

}  // namespace Zavrin
