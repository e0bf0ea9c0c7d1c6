#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zavrin {

/// What a sound game flow keeps true between two frames, wherever two flows meet (a pause, a
/// game over, a revive, a restart, a return, a video). Check() after a step lists what is
/// broken at that moment, each as one line naming the invariant:
/// - "no play form over the menu": with the menu procedure current, none of the HUD, the pause
///   screen, the game-over dialog or the tip form is open;
/// - "one player and one minimap camera": at most one of each is shown;
/// - "target level": "Level.TargetLevel" changes only while the level form is open, or to a
///   level that is open to the player (the first, or one a video unlocked);
/// - "pause": a pause screen past its grace has the game stopped, a pause screen stands only
///   over a paused, lost or won game, and the game is stopped only by a pause screen;
/// - "a game over offers its way on": a lost game shows its dialog (within a few frames)
///   unless its revive is being paid for or a new game is on its way;
/// - "one video per press": no rewarded video is asked for again while it still plays;
/// - "a video pays whoever waits": no watched video pays out after its asker stopped waiting.
/// It reads the game through GameEntry, which must be ready.
class FlowInvariants {
 public:
  /// Frames a lost game may go without its dialog (it opens in the frame after it is asked for).
  static constexpr int DialogGraceFrames = 10;

  std::vector<std::string> Check();

 private:
  void CheckMenu(std::vector<std::string>& broken) const;
  void CheckEntities(std::vector<std::string>& broken) const;
  void CheckTargetLevel(std::vector<std::string>& broken);
  void CheckPause(std::vector<std::string>& broken) const;
  void CheckGameOver(std::vector<std::string>& broken);
  void CheckVideos(std::vector<std::string>& broken);

  bool m_SeenTargetLevel = false;
  int m_TargetLevel = 0;
  bool m_LevelFormWasOpen = false;
  int m_FramesWithoutDialog = 0;
  int m_RepeatedRequests = 0;
  int m_UnclaimedRewards = 0;
};

}  // namespace Zavrin
