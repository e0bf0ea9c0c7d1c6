#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/bot/BotCommand.h"
#include "app/bot/BotSituation.h"

namespace Zavrin::App {

/// How the bot plays.
struct BotSettings {
  /// On the game-over dialog: back to the menu instead of a revive.
  bool returnToMenu = false;
  /// When above 0: back to the menu at every returnEvery-th game over, revive at the others
  /// (a long run sees both ways out of a game).
  int returnEvery = 0;
  /// Seeds the bot's own choices (where to wander), so one seed gives one run.
  std::uint64_t seed = 1;
};

/// The bot's decisions, frame by frame, from what it sees (BotSituation) to what it does
/// (BotCommand). It keeps a little memory: when it last pressed a button, whether it carries
/// an item, which targets it gave up on. Same situations in the same order give the same
/// commands; nothing allocates.
///
/// - Dialogs and menus: a form is pressed once it has been open DialogDelay seconds (a player
///   reads it first); the menu starts a game, the level form enters, the pause screen
///   continues, the game-over dialog revives (or returns with BotSettings::returnToMenu).
/// - Play: with hit points below FleeHpRatio and a monster within FleeRadius it swims away from
///   the nearest monster, and while hurt it leaves alone whatever lies near a monster.
///   Otherwise it steers to the nearest prey, food or item (a wife candidate too while one more
///   may be taken), climbing or diving a step at a time to the
///   target's height. It strikes when the attack button is lit and a prey is within reach,
///   takes a wife when the wife button lights, picks up an item when the pickup button lights
///   and drops it after CarrySeconds. A target it makes no headway to for StuckSeconds is
///   given up for a while and the creature backs off. While the eating bar fills it keeps
///   still, so no second meal starts the bar over.
class BotBrain {
 public:
  static constexpr double DialogDelay = 0.5;
  /// After pressing revive, the dialog is left alone this long (the video pays out, the game
  /// restarts) before the bot presses again.
  static constexpr double ReviveWait = 3.0;
  static constexpr float FleeHpRatio = 0.35f;
  static constexpr float FleeRadius = 14.0f;
  /// Once away, it keeps going until the monster is this much farther than FleeRadius, so it
  /// does not turn back into the monster's reach at the edge.
  static constexpr float FleeMargin = 8.0f;
  static constexpr float StrikeReach = 4.0f;
  static constexpr float StrikeConeDegrees = 60.0f;
  static constexpr double StrikeInterval = 0.5;
  static constexpr float PickupReach = 3.0f;
  static constexpr double CarrySeconds = 6.0;
  /// After a drop no item is a target for this long, so the bot does not take it again.
  static constexpr double ItemRest = 20.0;
  static constexpr double FlyInterval = 0.15;
  /// The wife button is pressed at most this often: its light goes out a frame late.
  static constexpr double WifeInterval = 1.0;
  static constexpr double StuckSeconds = 3.0;
  static constexpr float Headway = 0.75f;
  static constexpr double GiveUpSeconds = 20.0;
  static constexpr double BackOffSeconds = 0.8;
  static constexpr double WanderLeg = 5.0;
  static constexpr float WanderRange = 30.0f;

  explicit BotBrain(const BotSettings& settings = {});

  BotCommand Decide(const BotSituation& situation);

  const BotSettings& Settings() const { return m_Settings; }
  /// The target chosen in the last play frame, or nullptr (fleeing, wandering, no game).
  const BotTarget* CurrentTarget() const { return m_HasTarget ? &m_Target : nullptr; }
  bool IsFleeing() const { return m_Fleeing; }
  bool IsCarrying() const { return m_Carrying; }
  /// The nearest target worth going for, or nullptr; `now` decides which are given up.
  const BotTarget* ChooseTarget(const BotSituation& situation) const;

 private:
  BotPress DecideDialog(const BotSituation& situation);
  BotCommand DecidePlay(const BotSituation& situation);
  BotPress DecidePress(const BotSituation& situation);
  void TrackHeadway(const BotSituation& situation, float distance);
  bool IsGivenUp(int id, double now) const;
  void GiveUp(int id, double now);
  const Engine::Vec3* NearestMonster(const BotSituation& situation, float& distance) const;
  static bool NearAMonster(const BotSituation& situation, const Engine::Vec3& position);
  Engine::Vec3 WanderGoal(const BotSituation& situation);
  float NextRandom();  // 0..1

  BotSettings m_Settings;
  std::uint64_t m_Random;

  // Dialogs.
  int m_DialogSerial = 0;
  double m_DialogSince = 0.0;
  double m_TutorialSince = -1.0;  // when the tutorial panel was first seen open; -1: not open
  double m_RevivePressedAt = -1.0e9;
  int m_GameOvers = 0;  // games that ended on the game-over dialog
  bool m_PlayedSinceGameOver = true;
  bool m_ReturnThisTime = false;  // the choice for the current game over

  // Play.
  int m_PlayerId = 0;
  bool m_HasTarget = false;
  BotTarget m_Target;
  bool m_Fleeing = false;
  bool m_Carrying = false;
  double m_CarrySince = 0.0;
  double m_ItemsRestUntil = -1.0;
  double m_LastStrike = -1.0e9;
  double m_LastWife = -1.0e9;
  double m_LastFly = -1.0e9;
  int m_HeadwayTarget = 0;
  float m_BestDistance = 0.0f;
  double m_HeadwaySince = 0.0;
  double m_BackOffUntil = -1.0;
  Engine::Vec3 m_WanderGoal{0.0f};
  double m_WanderUntil = -1.0;

  struct GivenUp {
    int id = 0;
    double until = -1.0;
  };
  std::array<GivenUp, 16> m_GivenUp{};
  std::size_t m_NextGivenUp = 0;
};

}  // namespace Zavrin::App
