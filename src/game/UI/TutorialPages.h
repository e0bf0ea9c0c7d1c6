#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Zavrin {

/// The pages of the HUD's tutorial panel, in reading order: sprite names the panel's page image
/// shows one at a time, and for each page the dictionary key of a caption under it (optional;
/// a page without one shows none). Set on the panel in the HUD's layout ("pages": [...], "captions": [...]).
class TutorialPages : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "TutorialPages"; }

  const std::vector<std::string>& Pages() const { return m_Pages; }
  void SetPages(std::vector<std::string> pages) { m_Pages = std::move(pages); }
  const std::vector<std::string>& Captions() const { return m_Captions; }
  void SetCaptions(std::vector<std::string> captions) { m_Captions = std::move(captions); }
  /// The caption of a page; empty when the page has none.
  const std::string& CaptionOf(std::size_t page) const {
    static const std::string none;
    return page < m_Captions.size() ? m_Captions[page] : none;
  }

 private:
  std::vector<std::string> m_Pages;
  std::vector<std::string> m_Captions;
};

}  // namespace Zavrin
