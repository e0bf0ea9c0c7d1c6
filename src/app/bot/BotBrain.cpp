/*
 * Decides one command per frame from the situation alone, with timers and notes kept between
 * frames. Decide sends open dialogs to DecideDialog first, then waits out a missing player or an
 * open tutorial, and only then lets DecidePlay steer. DecidePlay picks one goal by priority: flee,
 * back off, chase a target or wander. The same goal then sets the fly step, while DecidePress
 * chooses the button on its own. Intervals compare the situation's time with stored stamps, so
 * calls must come in time order.
 */
#include "app/bot/BotBrain.h"

#include <algorithm>
#include <cmath>

namespace Zavrin::App {

namespace {

float GroundDistance(const Engine::Vec3& a, const Engine::Vec3& b) {
  // Height is left out, so something straight above counts as distance 0; callers that care about
  // height check it themselves.
  return glm::length(Engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

BotBrain::BotBrain(const BotSettings& settings)
    : m_Settings(settings), m_Random(settings.seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

BotCommand BotBrain::Decide(const BotSituation& situation) {
  BotCommand command;
  if (situation.gameOverDialogOpen || situation.resultOpen || situation.levelOpen || situation.menuOpen) {
    m_HasTarget = false;
    m_Fleeing = false;
    command.press = DecideDialog(situation);
    return command;
  }
  // Forgets the last dialog, so the next one with a nonzero serial counts as new and gets its full
  // delay.
  m_DialogSerial = 0;
  if (!situation.hasPlayer || !situation.gameFormOpen) {
    m_HasTarget = false;
    m_Fleeing = false;
    return command;
  }
  if (situation.tutorialOpen) {
    // Read like a dialog, then closed; the creature waits meanwhile.
    m_HasTarget = false;
    if (m_TutorialSince < 0.0) m_TutorialSince = situation.time;
    if (situation.time - m_TutorialSince >= DialogDelay) {
      // A negative time means no tutorial is being read. If it stays open after the press, the
      // delay starts again before the next press.
      m_TutorialSince = -1.0;
      command.press = BotPress::CloseTutorial;
    }
    return command;
  }
  m_TutorialSince = -1.0;
  return DecidePlay(situation);
}

BotPress BotBrain::DecideDialog(const BotSituation& s) {
  // The frame that first shows a dialog only notes the time and never presses.
  if (s.dialogSerial != m_DialogSerial) {
    m_DialogSerial = s.dialogSerial;
    m_DialogSince = s.time;
    // One death may open the dialog twice (its second game-over event); a game over is counted
    // once per game played, so the choice made for it holds for both.
    if (s.gameOverDialogOpen && m_PlayedSinceGameOver) {
      m_PlayedSinceGameOver = false;
      ++m_GameOvers;
      // With returnEvery 3 the first two game overs revive and the third returns to the menu. The
      // test for a positive value also keeps the modulo from dividing by zero.
      m_ReturnThisTime = m_Settings.returnToMenu ||
                         (m_Settings.returnEvery > 0 && m_GameOvers % m_Settings.returnEvery == 0);
    }
    return BotPress::None;
  }
  if (s.time - m_DialogSince < DialogDelay) return BotPress::None;
  BotPress press = BotPress::None;
  // With several forms open the first in this order gets the press, so a menu left open under a
  // level choice is not pressed.
  if (s.gameOverDialogOpen) {
    if (m_ReturnThisTime) {
      press = BotPress::ReturnToMenu;
    } else if (s.time - m_RevivePressedAt >= ReviveWait) {
      // Until ReviveWait is over the press stays None and m_DialogSince does not move, so this is
      // tried again every frame.
      m_RevivePressedAt = s.time;
      press = BotPress::Revive;
    }
  } else if (s.resultOpen) {
    press = BotPress::ContinueGame;
  } else if (s.levelOpen) {
    press = BotPress::EnterLevel;
  } else if (s.menuOpen) {
    press = BotPress::StartGame;
  }
  // A form that stays open after the press is pressed again only after another look at it.
  if (press != BotPress::None) m_DialogSince = s.time;
  return press;
}

BotCommand BotBrain::DecidePlay(const BotSituation& s) {
  // Lets the next game over count as a new one in DecideDialog.
  m_PlayedSinceGameOver = true;
  if (s.playerId != m_PlayerId) {
    // A new game: the carried item and the last heading went with the old creature.
    m_PlayerId = s.playerId;
    m_Carrying = false;
    m_HeadwayTarget = 0;
    m_BackOffUntil = -1.0;
    m_WanderUntil = -1.0;
  }
  BotCommand command;
  if (s.eating) {
    // The controls are away until the bar is full; touching more food now would waste it.
    m_HasTarget = false;
    m_Fleeing = false;
    m_HeadwayTarget = 0;
    return command;
  }
  command.press = DecidePress(s);
  const Engine::Vec3& position = s.playerPosition;
  const Engine::Vec3& forward = s.playerForward;

  float monsterDistance = 0.0f;
  const Engine::Vec3* monster = NearestMonster(s, monsterDistance);
  // Flight starts inside FleeRadius but ends only beyond the added margin, so a monster hovering
  // at the edge does not flip the decision each frame.
  const float reach = m_Fleeing ? FleeRadius + FleeMargin : FleeRadius;
  // The null test has to come first: monsterDistance is filled in only when there is a monster.
  m_Fleeing = monster != nullptr && s.HpRatio() < FleeHpRatio && monsterDistance < reach;
  Engine::Vec3 goal;
  if (m_Fleeing) {
    m_HasTarget = false;
    m_HeadwayTarget = 0;
    command.axes = BotSteering::AwayFrom(position, forward, *monster);
    goal = position + Engine::Vec3(0.0f, 10.0f, 0.0f);  // and up, over the streets
  } else if (s.time < m_BackOffUntil) {
    m_HasTarget = false;
    // A fixed turn with some reverse, held until m_BackOffUntil, to get clear of whatever blocked
    // the way.
    command.axes = {1.0f, -0.6f};
    goal = position + Engine::Vec3(0.0f, 10.0f, 0.0f);
  } else if (const BotTarget* target = ChooseTarget(s)) {
    // Set before TrackHeadway, which reads the id from m_Target.
    m_Target = *target;
    m_HasTarget = true;
    goal = target->position;
    const float distance = Engine::Distance(position, goal);
    // May start a back-off, which takes effect from the next frame; this one still steers at the
    // target.
    TrackHeadway(s, distance);
    command.axes = BotSteering::Toward(position, forward, goal);
    // Close to a prey: hold it in front instead of swimming through it.
    if (target->kind == BotTargetKind::Prey && GroundDistance(position, goal) < StrikeReach * 0.5f)
      command.axes.vertical = std::min(command.axes.vertical, 0.25f);
  } else {
    m_HasTarget = false;
    m_HeadwayTarget = 0;
    goal = WanderGoal(s);
    command.axes = BotSteering::Toward(position, forward, goal);
  }
  if (s.time - m_LastFly >= FlyInterval) {
    command.fly = BotSteering::FlyStep(position.y, goal.y);
    // Only a real step starts the interval, so a level stretch does not delay the next climb or
    // dive.
    if (command.fly != 0) m_LastFly = s.time;
  }
  return command;
}

// Gives at most one press per frame, in order of priority. Each branch stamps its time when it
// asks for the press, so the wait runs even if the press finds no form.
BotPress BotBrain::DecidePress(const BotSituation& s) {
  const double now = s.time;
  if (s.wifeLit && s.mayTakeWife && now - m_LastWife >= WifeInterval) {
    m_LastWife = now;
    return BotPress::TakeWife;
  }
  if (s.attackLit && now - m_LastStrike >= StrikeInterval) {
    for (std::size_t i = 0; i < s.targetCount; ++i) {
      const BotTarget& t = s.targets[i];
      if (t.kind != BotTargetKind::Prey) continue;
      // Ground distance and height are tested apart, so the reach is an upright cylinder, narrowed
      // by the heading cone below.
      if (GroundDistance(s.playerPosition, t.position) > StrikeReach) continue;
      if (std::abs(t.position.y - s.playerPosition.y) > StrikeReach) continue;
      if (std::abs(BotSteering::HeadingError(s.playerPosition, s.playerForward, t.position)) >
          StrikeConeDegrees)
        continue;
      m_LastStrike = now;
      return BotPress::Attack;
    }
  }
  if (m_Carrying && now - m_CarrySince >= CarrySeconds) {
    // The same button ends the carry. m_Carrying is the brain's own note of its presses, not
    // something read from the situation, and the rest keeps it from taking the item straight back.
    m_Carrying = false;
    m_ItemsRestUntil = now + ItemRest;
    return BotPress::Pickup;
  }
  if (!m_Carrying && s.pickupLit && now >= m_ItemsRestUntil) {
    for (std::size_t i = 0; i < s.targetCount; ++i) {
      const BotTarget& t = s.targets[i];
      if (t.kind == BotTargetKind::Item && Engine::Distance(s.playerPosition, t.position) <= PickupReach) {
        m_Carrying = true;
        m_CarrySince = now;
        return BotPress::Pickup;
      }
    }
  }
  return BotPress::None;
}

const BotTarget* BotBrain::ChooseTarget(const BotSituation& s) const {
  const bool itemsWanted = !m_Carrying && s.time >= m_ItemsRestUntil;
  const bool hurt = s.HpRatio() < FleeHpRatio;
  const BotTarget* best = nullptr;
  float bestScore = 0.0f;
  for (std::size_t i = 0; i < s.targetCount; ++i) {
    const BotTarget& t = s.targets[i];
    if (t.kind == BotTargetKind::Item && !itemsWanted) continue;
    if (t.kind == BotTargetKind::Wife && !s.mayTakeWife) continue;
    if (IsGivenUp(t.id, s.time)) continue;
    // When hurt, a target inside a monster's flee radius would only set off another flight.
    if (hurt && NearAMonster(s, t.position)) continue;
    // Climbing and diving go a step at a time, so height costs more than ground.
    const float ground = GroundDistance(s.playerPosition, t.position);
    // A prey 10 away on the ground and 4 higher scores 10 + 6 = 16; an item in the same place
    // scores 24. The lowest score wins, and a tie keeps the earlier target.
    float score = ground + 1.5f * std::abs(t.position.y - s.playerPosition.y);
    // Items feed nothing: they are worth the way only when nothing to eat is nearer.
    if (t.kind == BotTargetKind::Item) score *= 1.5f;
    if (best == nullptr || score < bestScore) {
      best = &t;
      bestScore = score;
    }
  }
  return best;
}

void BotBrain::TrackHeadway(const BotSituation& s, float distance) {
  if (m_HeadwayTarget != m_Target.id) {
    m_HeadwayTarget = m_Target.id;
    m_BestDistance = distance;
    m_HeadwaySince = s.time;
    return;
  }
  // The best distance moves only on a gain larger than Headway, so slow progress adds up over
  // frames, while jitter does not reset the clock.
  if (distance < m_BestDistance - Headway) {
    m_BestDistance = distance;
    m_HeadwaySince = s.time;
    return;
  }
  if (s.time - m_HeadwaySince >= StuckSeconds) {
    // A wall, a building or a prey that will not be caught: leave it and back off.
    GiveUp(m_Target.id, s.time);
    m_BackOffUntil = s.time + BackOffSeconds;
    // Cleared so that the same target, once allowed again, is timed afresh.
    m_HeadwayTarget = 0;
  }
}

bool BotBrain::IsGivenUp(int id, double now) const {
  for (const GivenUp& g : m_GivenUp) {
    if (g.id == id && now < g.until) return true;
  }
  return false;
}

void BotBrain::GiveUp(int id, double now) {
  // The slots form a ring: when all are used the oldest entry is overwritten, and that target may
  // be chosen again before its time is up.
  m_GivenUp[m_NextGivenUp] = GivenUp{id, now + GiveUpSeconds};
  m_NextGivenUp = (m_NextGivenUp + 1) % m_GivenUp.size();
}

bool BotBrain::NearAMonster(const BotSituation& s, const Engine::Vec3& position) {
  for (std::size_t i = 0; i < s.monsterCount; ++i) {
    if (Engine::Distance(position, s.monsters[i]) < FleeRadius) return true;
  }
  return false;
}

const Engine::Vec3* BotBrain::NearestMonster(const BotSituation& s, float& distance) const {
  const Engine::Vec3* nearest = nullptr;
  for (std::size_t i = 0; i < s.monsterCount; ++i) {
    const float d = Engine::Distance(s.playerPosition, s.monsters[i]);
    // The null test comes first so that the caller's `distance` is not compared before it is set.
    if (nearest == nullptr || d < distance) {
      nearest = &s.monsters[i];
      distance = d;
    }
  }
  return nearest;
}

Engine::Vec3 BotBrain::WanderGoal(const BotSituation& s) {
  if (s.time >= m_WanderUntil || GroundDistance(s.playerPosition, m_WanderGoal) < 2.0f) {
    // Maps 0..1 to -1..1, so 0.75 gives half of WanderRange. The goal lies around the world's
    // origin, not around the player.
    m_WanderGoal = Engine::Vec3((NextRandom() * 2.0f - 1.0f) * WanderRange, s.playerPosition.y,
                                (NextRandom() * 2.0f - 1.0f) * WanderRange);
    m_WanderUntil = s.time + WanderLeg;
  }
  // Uses the player's present height rather than the stored one, so wandering gives no height
  // difference to fly.
  return Engine::Vec3(m_WanderGoal.x, s.playerPosition.y, m_WanderGoal.z);
}

float BotBrain::NextRandom() {
  // splitmix64: small, fast and the same on every machine.
  std::uint64_t z = (m_Random += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly and are scaled by 2 to the power -53; a value of 2 to the
  // power 52 gives 0.5.
  return static_cast<float>(static_cast<double>(z >> 11) * 0x1.0p-53);
}

}  // namespace Zavrin::App
