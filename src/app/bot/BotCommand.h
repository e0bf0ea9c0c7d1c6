#pragma once

#include <string_view>

#include "app/bot/BotSteering.h"

namespace Zavrin::App {

/// The one button the bot presses in a frame.
enum class BotPress {
  None,
  StartGame,     // the menu's start button
  EnterLevel,    // the level form's enter button
  Revive,        // the game-over dialog's revive button (a rewarded video pays for it)
  ReturnToMenu,  // the game-over dialog's button back to the menu
  ContinueGame,  // the pause screen's continue button
  Attack,
  Pickup,  // pick up, drop or switch an item
  TakeWife,
  CloseTutorial,  // the HUD's tutorial panel, shown at the start of a game
};

/// What the bot does in one frame: the stick, at most one button and at most one flight step.
struct BotCommand {
  BotAxes axes;
  BotPress press = BotPress::None;
  int fly = 0;  // +1 one step up, -1 one step down
};

/// A name for log lines and tests.
constexpr std::string_view BotPressName(BotPress press) {
  switch (press) {
    case BotPress::None: return "None";
    case BotPress::StartGame: return "StartGame";
    case BotPress::EnterLevel: return "EnterLevel";
    case BotPress::Revive: return "Revive";
    case BotPress::ReturnToMenu: return "ReturnToMenu";
    case BotPress::ContinueGame: return "ContinueGame";
    case BotPress::Attack: return "Attack";
    case BotPress::Pickup: return "Pickup";
    case BotPress::TakeWife: return "TakeWife";
    case BotPress::CloseTutorial: return "CloseTutorial";
  }
  return "?";
}

}  // namespace Zavrin::App
