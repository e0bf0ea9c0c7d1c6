#pragma once

#include "framework/event/GameEventArgs.h"
#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// Starts the resource system and waits for it. No version is asked of any server.
class ProcedureCheckVersion : public Framework::ProcedureBase {
 public:
  void OnEnter() override;
  void OnUpdate(float dt, float realDt) override;
  void OnLeave(bool isShutdown) override;

 private:
  void OnResourceInitComplete(const void* sender, const Framework::GameEventArgs& e);

  bool m_ResourceInitComplete = false;
};

}  // namespace Zavrin
