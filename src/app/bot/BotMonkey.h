#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/run/StepHooks.h"

namespace Engine {
class Button;
class ControlButton;
class Object;
class Toggle;
class VirtualJoystick;
}  // namespace Engine
namespace Framework {
class FrameworkHost;
class UIForm;
}  // namespace Framework

namespace Zavrin::App {

class NativeEntryPoints;

/// Input abuse (--monkey): every frame it presses a random handful of the controls a player
/// has on the open forms, many in one frame or none, and so pauses and resumes, opens and
/// closes forms, starts, leaves and restarts games:
/// - form operations by name, as a script calls them (the HUD's, the pause screen's, the
///   dialogs', the menu's and the level form's);
/// - the live widgets of the open forms: buttons clicked, toggles switched, the HUD's hold
///   buttons held for a few frames;
/// - the HUD's stick at random axes, held for a while;
/// - now and then a call of the phone's native layer (MsgProcess with valid and invalid keys,
///   UnlockSkin, AddExp, Relife);
/// - while a video or an interstitial shows, only the HUD's pause (no touch gets through; the
///   pause is pressed there on purpose), and in the last seconds before the creature starves
///   the pause far more often: where the pause, the game over and the videos meet.
/// It never quits the game by itself (the menu's exit is left alone). Its draws come from the
/// seed, so one seed gives one run.
class BotMonkey final : public StepHook {
 public:
  /// Per frame: the chance of any press, the most presses, the chance of a native call and of
  /// a new stick position.
  static constexpr double PressChance = 0.5;
  static constexpr int MaxPresses = 4;
  static constexpr double NativeChance = 1.0 / 1200.0;
  static constexpr double StickChance = 1.0 / 20.0;
  static constexpr int MaxHoldFrames = 30;
  /// Stamina at which the next drain ends the game, and how much likelier the pause is then
  /// (against the HUD's other buttons, which weigh 150 to 300).
  static constexpr int StarvingSp = 2;
  static constexpr int StarvingPauseWeight = 600;
  static constexpr std::string_view PauseOperation = "OnPauseBtnClick";

  /// The host and the entry points must outlive the monkey.
  BotMonkey(Framework::FrameworkHost& host, const NativeEntryPoints& natives, std::uint64_t seed);

  std::optional<int> BeforeStep(Engine::World& world) override;
  /// Logs what it pressed and on which forms.
  int Finish(Engine::World& world, int code) override;

  std::uint64_t Presses() const { return m_Presses; }
  std::uint64_t NativeCalls() const { return m_NativeCalls; }
  /// Logic names of the forms it pressed something on.
  const std::set<std::string, std::less<>>& FormsPressed() const { return m_FormsPressed; }

  /// Whether the monkey may call this operation: everything but leaving the game.
  static bool MayCall(std::string_view operation);

 private:
  struct Candidate {
    Framework::UIForm* form = nullptr;
    std::string_view operation;  // by name, or empty for a widget
    Engine::Button* button = nullptr;
    Engine::Toggle* toggle = nullptr;
    Engine::ControlButton* hold = nullptr;
    int weight = 1;
  };
  static Candidate Named(Framework::UIForm* form, std::string_view operation, int weight) {
    Candidate c;
    c.form = form;
    c.operation = operation;
    c.weight = weight;
    return c;
  }
  struct Held {
    Engine::ControlButton* button = nullptr;
    std::int64_t until = 0;
  };

  void Gather();
  bool IsStarving() const;
  void GatherWidgets(Framework::UIForm& form);
  void Release(std::int64_t frame);
  void Press(const Candidate& candidate, std::int64_t frame);
  void MoveStick();
  void CallNative();
  double Uniform();  // 0 <= x < 1
  int Below(int n);  // 0 .. n-1

  Framework::FrameworkHost& m_Host;
  const NativeEntryPoints& m_Natives;
  std::uint64_t m_State;
  std::vector<Candidate> m_Candidates;
  std::vector<Engine::VirtualJoystick*> m_Sticks;
  std::vector<Held> m_Held;
  float m_Horizontal = 0.0f;
  float m_Vertical = 0.0f;
  std::uint64_t m_Presses = 0;
  std::uint64_t m_NativeCalls = 0;
  std::set<std::string, std::less<>> m_FormsPressed;
};

}  // namespace Zavrin::App
