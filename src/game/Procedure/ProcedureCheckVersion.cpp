/*
 * Starts the resource system on entry and moves on to ProcedurePreload once it reports completion.
 * The event handler only raises a flag, and OnUpdate acts on it.
 */
#include "game/Procedure/ProcedureCheckVersion.h"

#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceInitCompleteEventArgs.h"
#include "framework/resource/ResourceManager.h"
#include "game/Base/GameEntry.h"
#include "game/Procedure/ProcedurePreload.h"

namespace Zavrin {

void ProcedureCheckVersion::OnEnter() {
  // This object can be entered again, and a flag left true would skip the wait.
  m_ResourceInitComplete = false;
  GameEntry::Event().Subscribe(Framework::ResourceInitCompleteEventArgs::EventId, this,
                               &ProcedureCheckVersion::OnResourceInitComplete);
  // Called after the subscription, so a completion reported during this very call is still heard.
  GameEntry::Resource().InitResources();
}

void ProcedureCheckVersion::OnUpdate(float /*dt*/, float /*realDt*/) {
  if (m_ResourceInitComplete) ChangeState<ProcedurePreload>();
}

void ProcedureCheckVersion::OnLeave(bool /*isShutdown*/) {
  GameEntry::Event().Unsubscribe(Framework::ResourceInitCompleteEventArgs::EventId, this,
                                 &ProcedureCheckVersion::OnResourceInitComplete);
}

void ProcedureCheckVersion::OnResourceInitComplete(const void* /*sender*/,
                                                   const Framework::GameEventArgs& /*e*/) {
  // The change of procedure is left to OnUpdate, which keeps OnLeave and its Unsubscribe out of
  // the event's own dispatch.
  m_ResourceInitComplete = true;
  Framework::Log::Info("Init resource complete.");
}

}  // namespace Zavrin
