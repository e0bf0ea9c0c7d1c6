// A whole game with nothing but keys, and with nothing but a pad: from the menu through the
// level form into a game, a game over and its revive, then the pause screen back to the
// menu. The events are SDL's own, through the desktop's input mapper, on the shipped game;
// the pad is SDL's virtual game controller, so its events come as a plugged-in pad's do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/input/InputMapper.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "flow/GameFlow.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerData.h"

namespace Zavrin::Desktop {
namespace {

enum class Action { Up, Down, Left, Right, Submit, Cancel, Attack };

class DevicePlaysAGame : public ::testing::Test {
 protected:
  /// One frame of the window loop: events, then the world's step.
  void Frame(const std::vector<SDL_Event>& events = {}) {
    mapper.BeginFrame(game.World());
    for (const SDL_Event& event : events) mapper.HandleEvent(event, game.World(), 1280, 720);
    mapper.EndFrame(game.World());
    game.Step();
  }
  /// Presses and lets go, a frame each, as a player's tap does.
  virtual void Press(Action action) = 0;

  std::string Focused() {
    const Engine::Selectable* focused =
        game.World().GetSystem<Engine::UISystem>().GetNavigator().GetFocused();
    return focused != nullptr ? focused->GetObject().GetName() : "";
  }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  bool InPlay() {
    return game.Procedure() == "ProcedureMain" && game.Form("GameForm") != nullptr &&
           game.World().FindComponent<Player>() != nullptr && game.Form("TipsSmallForm") == nullptr;
  }
  bool TutorialShown() {
    const Engine::Object* guide = nullptr;
    game.World().ForEachObject(false, [&](const Engine::Object& object) {
      if (object.GetName() == "NewGuide") guide = &object;
      return guide == nullptr;
    });
    return guide != nullptr;
  }
  /// The first game shows the tutorial over the HUD; the way back closes it.
  void CloseTheTutorial() {
    ASSERT_TRUE(FramesUntil([&] { return InPlay(); }));
    Frame();
    ASSERT_TRUE(TutorialShown());
    Press(Action::Cancel);
    EXPECT_FALSE(TutorialShown()) << "the tutorial's close is its way back";
  }

  void PlayAGameThroughARevive() {
    ASSERT_TRUE(FramesUntil([&] { return game.Form("MenuForm") != nullptr; }));
    Press(Action::Submit);
    ASSERT_TRUE(FramesUntil([&] { return game.Form("LevelForm") != nullptr; }))
        << "the first Enter presses the menu's start";

    // The focus starts on enter (the first card is chosen); over to the way back, up among
    // the cards, down and across to enter again.
    Press(Action::Down);
    EXPECT_EQ(Focused(), "EnterButton") << "the first arrow shows the focus";
    Press(Action::Left);
    EXPECT_EQ(Focused(), "ReturnButton");
    Press(Action::Up);
    EXPECT_TRUE(Focused() == "LockBg" || Focused().rfind("900", 0) == 0)
        << "a card (or a locked card's lock) above the way back, not " << Focused();
    Press(Action::Down);
    for (int i = 0; i < 2 && Focused() != "EnterButton"; ++i) Press(Action::Right);
    ASSERT_EQ(Focused(), "EnterButton");
    Press(Action::Submit);
    CloseTheTutorial();

    // A little play: the keys steer and strike as the on-screen controls do.
    for (int i = 0; i < 30; ++i) Frame();
    Press(Action::Attack);

    // Starved (the shortest way to a game over); revive is the dialog's first button.
    Player* first = game.World().FindComponent<Player>();
    const int firstId = first->Id();
    first->GetPlayerData()->SetSp(0);
    ASSERT_TRUE(FramesUntil([&] { return game.Form("TipsSmallForm") != nullptr; }, 300));
    for (int i = 0; i < 30; ++i) Frame();  // its fade: a press comes when it can be read
    Press(Action::Submit);
    EXPECT_EQ(Focused(), "SureBtn");
    Press(Action::Submit);
    ASSERT_TRUE(FramesUntil(
        [&] {
          const Player* player = game.World().FindComponent<Player>();
          return InPlay() && player->Id() != firstId && player->IsAvailable();
        },
        600))
        << "revived into a new game with a new creature";
    Frame();
    ASSERT_FALSE(TutorialShown()) << "the HUD stays open across a revive, its tutorial closed";

    // The way back on the HUD is the pause; down the pause screen to the menu.
    Press(Action::Cancel);
    ASSERT_TRUE(FramesUntil([&] { return game.Form("ResultForm") != nullptr; }, 60));
    Frame();
    Press(Action::Down);
    EXPECT_EQ(Focused(), "GoOnBtn");
    Press(Action::Down);
    Press(Action::Down);
    ASSERT_EQ(Focused(), "ReturnBtn");
    Press(Action::Submit);
    ASSERT_TRUE(FramesUntil([&] {
      return game.Procedure() == "ProcedureMenu" && game.Form("MenuForm") != nullptr;
    })) << "back in the menu";
    Press(Action::Cancel);
    EXPECT_NE(game.Form("MenuForm"), nullptr) << "the menu has no way back: it stays";
  }

  Testing::GameFlow game;
  InputMapper mapper;
};

class KeyboardPlaysAGame : public DevicePlaysAGame {
 protected:
  void Press(Action action) override {
    const SDL_Scancode key = action == Action::Up       ? SDL_SCANCODE_UP
                             : action == Action::Down   ? SDL_SCANCODE_DOWN
                             : action == Action::Left   ? SDL_SCANCODE_LEFT
                             : action == Action::Right  ? SDL_SCANCODE_RIGHT
                             : action == Action::Submit ? SDL_SCANCODE_RETURN
                             : action == Action::Cancel ? SDL_SCANCODE_ESCAPE
                                                        : SDL_SCANCODE_J;
    Frame({Key(SDL_KEYDOWN, key)});
    Frame({Key(SDL_KEYUP, key)});
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = key;
    return event;
  }
};

TEST_F(KeyboardPlaysAGame, FromTheMenuThroughAReviveBackToTheMenu) { PlayAGameThroughARevive(); }

class PadPlaysAGame : public DevicePlaysAGame {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Frame(Pending());  // the pad is plugged in
  }
  void TearDown() override {
    if (joystick != nullptr) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
      SDL_JoystickClose(joystick);
      for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
      }
      Frame(Pending());
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  /// What SDL has for the window loop now.
  static std::vector<SDL_Event> Pending() {
    SDL_GameControllerUpdate();
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) events.push_back(event);
    return events;
  }
  void Press(Action action) override {
    const SDL_GameControllerButton button = action == Action::Up       ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                            : action == Action::Down   ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                            : action == Action::Left   ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                            : action == Action::Right  ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                            : action == Action::Cancel ? SDL_CONTROLLER_BUTTON_B
                                                                       : SDL_CONTROLLER_BUTTON_A;
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    Frame(Pending());
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    Frame(Pending());
  }

  SDL_Joystick* joystick = nullptr;
};

TEST_F(PadPlaysAGame, FromTheMenuThroughAReviveBackToTheMenu) {
  const Engine::InputState& input = game.World().GetSystem<Engine::UISystem>().GetInput();
  PlayAGameThroughARevive();
  EXPECT_EQ(input.GetLastDevice(), Engine::InputDevice::Pad) << "SDL's events reached the game as a pad's";
  EXPECT_EQ(input.GetControlHint("AttackBtn"), "A");
}

}  // namespace
}  // namespace Zavrin::Desktop
