#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// Chooses the resource path: straight to the preload in the development resource mode, else
/// through the resource check.
class ProcedureSplash : public Framework::ProcedureBase {
 public:
  void OnUpdate(float dt, float realDt) override;
};

}  // namespace Zavrin
