/*
 * Runs the engine's layout audit on the loaded forms that are open and gathers their problems in
 * one list, which stays empty when the audit reports none.
 */
#include "game/UI/FormLayoutAudit.h"

#include "engine/ui/LayoutAudit.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"

namespace Zavrin {

std::vector<std::string> AuditOpenFormLayouts(const Framework::UIManager& ui,
                                              const Engine::Vec2& screenPixels) {
  const Engine::LayoutAuditRules rules;
  std::vector<std::string> problems;
  for (const Framework::UIForm* form : ui.GetAllLoadedUIForms()) {
    // The manager's list can also hold loaded forms that are closed.
    if (!form->IsOpen()) continue;
    for (const std::string& problem : Engine::AuditLayout(form->GetObject(), screenPixels, rules)) {
      problems.push_back(form->GetLogicTypeName() + ": " + problem);
    }
  }
  return problems;
}

}  // namespace Zavrin
