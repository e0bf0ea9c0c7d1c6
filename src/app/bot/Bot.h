#pragma once

#include <cstdint>

#include "app/bot/BotBrain.h"
#include "app/bot/BotPerception.h"
#include "app/bot/BotSituation.h"

namespace Framework {
class FrameworkHost;
}

namespace Zavrin::App {

/// Plays the game by itself with what a player has: it looks at the frame (BotPerception),
/// decides (BotBrain) and then holds the HUD's stick and presses form buttons by their
/// operation names, the same operations a click or a script calls. Call BeforeStep before each
/// world step, headless or in the window.
class Bot {
 public:
  /// The host must outlive the bot.
  Bot(Framework::FrameworkHost& host, const BotSettings& settings);

  void BeforeStep();

  const BotSituation& Situation() const { return m_Situation; }
  const BotBrain& Brain() const { return m_Brain; }
  /// Buttons pressed so far, counted by BotPress (index).
  std::uint64_t PressCount(BotPress press) const { return m_Presses[static_cast<int>(press)]; }

 private:
  void Hold(const BotAxes& axes);
  void Press(BotPress press);
  void Fly(int step);
  /// Calls the operation on the open form; a missing form or operation is logged once.
  bool Call(BotForm form, const char* operation);

  Framework::FrameworkHost& m_Host;
  BotPerception m_Perception;
  BotBrain m_Brain;
  BotSituation m_Situation;
  static constexpr int PressKinds = static_cast<int>(BotPress::CloseTutorial) + 1;
  std::uint64_t m_Presses[PressKinds] = {};
  bool m_WarnedMissing[PressKinds + 2] = {};  // the presses, then flying up and down
  bool m_HoldingAxes = false;
};

}  // namespace Zavrin::App
