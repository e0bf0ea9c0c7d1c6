#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Zavrin {

/// The pages of the HUD's tutorial panel, in reading order: sprite names the panel's page image
/// shows one at a time. Set on the panel in the HUD's layout ("pages": [...]).
class TutorialPages : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "TutorialPages"; }

  const std::vector<std::string>& Pages() const { return m_Pages; }
  void SetPages(std::vector<std::string> pages) { m_Pages = std::move(pages); }

 private:
  std::vector<std::string> m_Pages;
};

}  // namespace Zavrin
