/*
 * Reads the running game through GameEntry and turns each broken rule into one line of text.
 * Check() runs its probes in a fixed order over one shared list, so a single call can report
 * several breaks. The menu, entity and pause probes judge the present state alone, while the
 * target level, game over and video probes compare it with what the previous call left in the
 * members. One object must therefore be kept from step to step: a new one has no history to
 * compare with.
 */
#include "game/Procedure/FlowInvariants.h"

#include <string_view>

#include "engine/core/World.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/log/Text.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/UI/GameForm.h"
#include "game/UI/ResultForm.h"
#include "game/UI/SkinItem.h"

namespace Zavrin {

namespace {

bool IsOpen(std::string_view logic) { return GameEntry::UI().GetTopOpenUIFormOfLogic(logic) != nullptr; }

// With no current procedure the cast yields null and the answer is false; a procedure derived from
// T counts as T.
template <class T>
bool IsCurrent() {
  return dynamic_cast<T*>(GameEntry::Procedure().CurrentProcedure()) != nullptr;
}

// A group that does not exist counts as 0, so the entity check passes before the group is there.
std::size_t Shown(std::string_view group) {
  const Framework::EntityGroup* found = GameEntry::Entity().GetEntityGroup(group);
  return found != nullptr ? found->EntityCount() : 0;
}

}  // namespace

std::vector<std::string> FlowInvariants::Check() {
  std::vector<std::string> broken;
  CheckMenu(broken);
  CheckEntities(broken);
  CheckTargetLevel(broken);
  CheckPause(broken);
  CheckGameOver(broken);
  CheckVideos(broken);
  return broken;
}

void FlowInvariants::CheckMenu(std::vector<std::string>& broken) const {
  if (!IsCurrent<ProcedureMenu>()) return;
  for (const char* form : {"GameForm", "ResultForm", "TipsSmallForm", "TipsForm"}) {
    if (IsOpen(form)) broken.push_back(std::string("no play form over the menu: ") + form + " is open");
  }
}

void FlowInvariants::CheckEntities(std::vector<std::string>& broken) const {
  for (const char* group : {"Player", "MapCamera"}) {
    const std::size_t count = Shown(group);
    if (count > 1) {
      broken.push_back(std::string("one player and one minimap camera: ") + std::to_string(count) + " " +
                       group + " entities are shown");
    }
  }
}

void FlowInvariants::CheckTargetLevel(std::vector<std::string>& broken) {
  const Framework::DataNode* node = GameEntry::DataNode().GetNode("Level.TargetLevel");
  const bool levelFormOpen = IsOpen("LevelForm");
  // A node without data leaves the remembered level alone, so the next value is compared with the
  // last one seen. The first value ever seen counts as a change.
  if (node != nullptr && node->HasData()) {
    const int level = node->GetData<int>();
    const bool changed = !m_SeenTargetLevel || level != m_TargetLevel;
    // The form may write the level and close between two calls, so having been open at the
    // previous call also counts as choosing.
    const bool chosen = levelFormOpen || m_LevelFormWasOpen;
    const bool open = level == SkinItem::FirstLevel ||
                      GameEntry::Setting().GetBool(SettingKeys::SkinUnlocked(level), false);
    if (changed && !chosen && !open) {
      broken.push_back("target level: \"Level.TargetLevel\" became " + std::to_string(level) +
                       ", which neither the level form chose nor a video unlocked");
    }
    // Remembered even after a report, so one bad change gives one line: going from 2 to a locked 4
    // is told once, and the next call finds 4 unchanged.
    m_SeenTargetLevel = true;
    m_TargetLevel = level;
  }
  m_LevelFormWasOpen = levelFormOpen;
}

void FlowInvariants::CheckPause(std::vector<std::string>& broken) const {
  const float timeScale = GameEntry::World().GetTime().timeScale;
  auto* main = dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure());
  const Framework::UIForm* screen = GameEntry::UI().GetTopOpenUIFormOfLogic("ResultForm");
  const auto* result = screen != nullptr ? dynamic_cast<const ResultForm*>(&screen->GetLogic()) : nullptr;
  if (result != nullptr && result->HasStoppedGame() && timeScale != 0.0f) {
    broken.push_back("pause: the pause screen is past its grace but the game runs at speed " +
                     Framework::Text::Arg::FormatNumber(timeScale));
  }
  if (result != nullptr && main != nullptr && !main->IsGamePause && !main->IsGameFailer &&
      !main->IsGameWon()) {
    broken.push_back("pause: a pause screen stands over a game that is neither paused, lost nor won");
  }
  const Framework::UIForm* hud = GameEntry::UI().GetTopOpenUIFormOfLogic("GameForm");
  const auto* game = hud != nullptr ? dynamic_cast<const GameForm*>(&hud->GetLogic()) : nullptr;
  // Either holder explains a stopped clock. Outside the play and menu procedures a time scale of 0
  // is not judged at all, as scene changes have neither.
  const bool lifted =
      (result != nullptr && result->HasStoppedGame()) || (game != nullptr && game->HoldsTheClock());
  const bool inFlow = main != nullptr || IsCurrent<ProcedureMenu>();
  if (inFlow && timeScale == 0.0f && !lifted) {
    broken.push_back("pause: the game is stopped with no pause screen or tutorial to lift it");
  }
}

void FlowInvariants::CheckGameOver(std::vector<std::string>& broken) {
  auto* main = dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure());
  const bool stranded = main != nullptr && main->IsGameFailer && !main->IsAwaitingRevive() &&
                        !main->IsRestartPending() && !main->isReturnToMenu && !IsOpen("TipsSmallForm");
  // Counts calls in a row, and a single call that finds a way on resets it. With a grace of 10,
  // the 11th stranded call is the first reported, and so is each one after it until the state
  // clears.
  m_FramesWithoutDialog = stranded ? m_FramesWithoutDialog + 1 : 0;
  if (m_FramesWithoutDialog > DialogGraceFrames) {
    broken.push_back(
        "a game over offers its way on: the game is lost and no dialog offers a revive or the menu");
  }
}

void FlowInvariants::CheckVideos(std::vector<std::string>& broken) {
  const MyGameNameSpace::AdComponent& ad = GameEntry::Ad();
  if (ad.RepeatedRewardedVideoRequests() > m_RepeatedRequests) {
    broken.push_back("one video per press: a rewarded video was asked for again while it still played");
  }
  if (ad.UnclaimedRewards() > m_UnclaimedRewards) {
    broken.push_back("a video pays whoever waits: a watched video paid out after its asker stopped waiting");
  }
  // The totals are taken over whether or not they rose, so a rise is told once, in one line even
  // if it was by 3.
  m_RepeatedRequests = ad.RepeatedRewardedVideoRequests();
  m_UnclaimedRewards = ad.UnclaimedRewards();
}

}  // namespace Zavrin
