/*
 * Carries out the brain's decisions on the live game. Each BeforeStep refreshes the shared
 * situation, gets one command from it and applies the parts in order: axes, then a press, then a
 * fly step. Presses and fly steps both end in Call, which finds the open form through the
 * perception and runs an operation by name. When that fails the bot warns once for that kind of
 * action and plays on.
 */
#include "app/bot/Bot.h"

#include "engine/core/World.h"
#include "engine/ui/InputState.h"
#include "engine/ui/JoystickAxesInput.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"

namespace Zavrin::App {

namespace {

struct PressTarget {
  BotForm form;
  const char* operation;
};

PressTarget TargetOf(BotPress press) {
  switch (press) {
    case BotPress::StartGame: return {BotForm::Menu, "OnStartGameBtnClick"};
    case BotPress::EnterLevel: return {BotForm::Level, "OnEnterBtnClick"};
    case BotPress::Revive: return {BotForm::GameOver, "OnSureBtnClick"};
    case BotPress::ReturnToMenu: return {BotForm::GameOver, "OnCancelBtnClick"};
    case BotPress::ContinueGame: return {BotForm::Result, "OnGoBtnClick"};
    case BotPress::Attack: return {BotForm::Game, "OnPlayerAttack1"};
    case BotPress::Pickup: return {BotForm::Game, "OnPlayerPickUp"};
    case BotPress::TakeWife: return {BotForm::Game, "OnGetWife"};
    case BotPress::CloseTutorial: return {BotForm::Game, "OnNewGuideCloseBtnClick"};
    case BotPress::None: break;
  }
  // BotPress::None ends here, and Press takes BotForm::Count as nothing to do.
  return {BotForm::Count, ""};
}

}  // namespace

Bot::Bot(Framework::FrameworkHost& host, const BotSettings& settings)
    : m_Host(host), m_Perception(host), m_Brain(settings) {
  Framework::Log::Info("Bot: playing, seed {0}; at a game over it {1}.", settings.seed,
                       settings.returnToMenu ? "returns to the menu" : "revives");
}

void Bot::BeforeStep() {
  m_Perception.Look(m_Situation);
  const BotCommand command = m_Brain.Decide(m_Situation);
  Hold(command.axes);
  if (command.press != BotPress::None) Press(command.press);
  if (command.fly != 0) Fly(command.fly);
}

void Bot::Hold(const BotAxes& axes) {
  // Nothing to hold and nothing held: leave the keys and sticks to whoever else uses them.
  if (!m_HoldingAxes && axes == BotAxes{}) return;
  // Going back to zero clears the flag but still writes the zeros below, once, which releases the
  // controls. For axes 1, 0, 0 over three frames the calls write 1, write 0 and return early.
  m_HoldingAxes = axes != BotAxes{};
  // The input axes too, so a stick that reads them does not take the keys' zero over ours.
  Engine::InputState& input = m_Host.World().GetSystem<Engine::UISystem>().GetInput();
  input.SetAxis(Engine::HorizontalInputAxis, axes.horizontal);
  input.SetAxis(Engine::VerticalInputAxis, axes.vertical);
  // A stick that reports itself held keeps its own axes; the bot moves it only while it is free.
  if (Engine::VirtualJoystick* stick = m_Perception.Joystick(); stick != nullptr && !stick->IsHeld())
    stick->SetAxes(axes.horizontal, axes.vertical);
}

void Bot::Press(BotPress press) {
  const PressTarget target = TargetOf(press);
  if (target.form == BotForm::Count) return;
  // The index fits both arrays as long as no pressable value lies above CloseTutorial, from which
  // PressKinds is derived.
  const int index = static_cast<int>(press);
  if (Call(target.form, target.operation)) {
    // Counts only presses whose operation was really called.
    ++m_Presses[index];
    Framework::Log::Debug("Bot: {0}.", BotPressName(press));
  } else if (!m_WarnedMissing[index]) {
    m_WarnedMissing[index] = true;
    Framework::Log::Warning("Bot: can not press {0}: no open form with the operation '{1}'.",
                            BotPressName(press), target.operation);
  }
}

void Bot::Fly(int step) {
  // The up and down buttons drive two operations each: the step and the press counter.
  const bool up = step > 0;
  const bool done = Call(BotForm::Game, up ? "OnUp" : "OnDown");
  // The counter's result is ignored: the step alone decides whether the flight worked and whether
  // to warn.
  Call(BotForm::Game, up ? "OnUpNum" : "OnDownNum");
  bool& warned = m_WarnedMissing[PressKinds + (up ? 0 : 1)];
  if (!done && !warned) {
    warned = true;
    Framework::Log::Warning("Bot: can not fly {0}: the game form has no operation '{1}'.", up ? "up" : "down",
                            up ? "OnUp" : "OnDown");
  }
}

bool Bot::Call(BotForm form, const char* operation) {
  Framework::UIForm* open = m_Perception.Form(form);
  // A form that is not open gives false, just as a failed operation does, so callers handle both
  // alike.
  return open != nullptr && open->GetLogic().CallOperation(operation);
}

}  // namespace Zavrin::App
