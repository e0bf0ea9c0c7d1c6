#pragma once

#include <memory>

#include "app/bot/BotPerception.h"
#include "app/bot/BotSituation.h"
#include "game/Game/GameStats.h"

namespace Framework {
class FrameworkHost;
}

namespace Zavrin::Web {

/// What a test that plays the page by touch needs to aim as a player aims by eye, published
/// after each animation frame while the page's Module.zavrinWatchPlay is set (never otherwise):
/// where the nearest prey lies from the creature (its bearing, positive to the right, its
/// distance on the ground and its height above), whether attack takes a press, and how many
/// prey the creature has eaten since the test started watching (the game's eating events).
class PlayProbe {
 public:
  /// The host must outlive the probe.
  explicit PlayProbe(Framework::FrameworkHost& host);

  /// Whether the page asks for the probe.
  static bool Watched();
  /// Module.zavrinPlayProbe from the frame just stepped.
  void Publish();

 private:
  App::BotPerception m_Perception;
  GameStats m_Stats;
  std::unique_ptr<App::BotSituation> m_Seen = std::make_unique<App::BotSituation>();
};

}  // namespace Zavrin::Web
