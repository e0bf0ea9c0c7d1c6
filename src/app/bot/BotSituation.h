#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace Zavrin::App {

/// What the bot can go for.
enum class BotTargetKind { Prey, Food, Item, Wife };

/// One thing of the world the bot may steer to, or flee from.
struct BotTarget {
  BotTargetKind kind = BotTargetKind::Prey;
  int id = 0;  // entity id; scene foods count down from -1000000 so they never meet one
  Engine::Vec3 position{0.0f};
};

/// Everything the bot knows of one frame: what a player sees on the screen (the forms, the
/// lit buttons, the bars) and where things are. Filled by BotPerception, read by BotBrain;
/// fixed capacity, so a frame fills it without allocating.
struct BotSituation {
  static constexpr std::size_t MaxTargets = 256;
  static constexpr std::size_t MaxMonsters = 64;

  // Forms open (and on top of their group) ------------------------------------------------
  bool menuOpen = false;
  bool levelOpen = false;
  bool gameFormOpen = false;
  bool gameOverDialogOpen = false;  // the small tips form: revive or back to the menu
  bool resultOpen = false;          // the pause screen
  /// Serial id of the top form the bot may press something on (0: none); a new open is a new id.
  int dialogSerial = 0;

  // The HUD's buttons -------------------------------------------------------------------------
  bool attackLit = false;
  bool pickupLit = false;
  bool wifeLit = false;
  bool joystickFound = false;
  /// The eating bar runs: the controls are hidden until it is full, and touching more food
  /// (or eating another prey) would start it over and lose what it was filling up.
  bool eating = false;
  bool tutorialOpen = false;  // the HUD's tutorial panel covers the screen

  // The player ----------------------------------------------------------------------------------
  bool hasPlayer = false;
  int playerId = 0;
  Engine::Vec3 playerPosition{0.0f};
  Engine::Vec3 playerForward{0.0f, 0.0f, 1.0f};
  int level = 0;
  int hp = 0;
  int maxHp = 0;
  int sp = 0;
  int maxSp = 0;
  bool mayTakeWife = false;  // taken wives are below the allowance

  // The world ---------------------------------------------------------------------------------
  std::array<BotTarget, MaxTargets> targets{};
  std::size_t targetCount = 0;
  std::array<Engine::Vec3, MaxMonsters> monsters{};
  std::size_t monsterCount = 0;

  /// Stepped real seconds since the start: the pause screen stops game time, not the bot.
  double time = 0.0;

  void AddTarget(BotTargetKind kind, int id, const Engine::Vec3& position) {
    if (targetCount < MaxTargets) targets[targetCount++] = BotTarget{kind, id, position};
  }
  void AddMonster(const Engine::Vec3& position) {
    if (monsterCount < MaxMonsters) monsters[monsterCount++] = position;
  }
  float HpRatio() const { return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f; }
};

}  // namespace Zavrin::App
