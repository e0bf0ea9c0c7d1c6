/*
 * Runs the game's HUD from its shipped layout and checks what it does with events, named
 * operations, stored settings and passing frames. The fixture opens the form with a procedure as
 * its user data. The tests then fire events straight at it or call its operations, and read the
 * result from widgets found by path or from probes listening for the events it sends. Timed
 * behaviour is stepped in frames that add up exactly, mostly after closing the tutorial, which
 * would otherwise stop the game clock. The longest tests move a door and widgets around to see
 * where the home pointer settles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FormsTestBed.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ViewRay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/base/BaseComponent.h"
#include "framework/setting/SettingManager.h"
#include "game/Entity/HomeEntry.h"
#include "game/Event/Ad/AdPlayerEatingEventArgs.h"
#include "game/Event/PlayerAttack1EventArgs.h"
#include "game/Event/PlayerDownEventArgs.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/PlayerExpChangeEventArgs.h"
#include "game/Event/PlayerHpChangeEventArgs.h"
#include "game/Event/PlayerSkill1EventArgs.h"
#include "game/Event/PlayerSkill2EventArgs.h"
#include "game/Event/PlayerSkill3EventArgs.h"
#include "game/Event/PlayerSpChangeEventArgs.h"
#include "game/Event/PlayerUpChangeEventArgs.h"
#include "game/Event/PlayerUpEventArgs.h"
#include "game/Event/ShowAttackBtnEvent.h"
#include "game/Event/ShowHomeUiEventArgs.h"
#include "game/Event/ShowPickupBtnEvent.h"
#include "game/Event/ShowTooltipEventArgs.h"
#include "game/Event/ShowWifeBtnEvent.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/UI/GameForm.h"
#include "game/UI/HudHomePointer.h"
#include "game/UI/TutorialPages.h"
#include "game/UI/UIExtension.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::EventProbe;
using Testing::ObjectAt;
using Testing::WidgetOf;

/// Frames of 1/16 s add up exactly, so "after three seconds" is a whole number of frames.
constexpr float Frame = 1.0f / 16.0f;

// Takes the arguments from the event pool, lets the caller fill them and delivers them before
// returning, so widgets can be checked without a step. Events the HUD sends in answer may still be
// queued and need frames of their own.
template <class E, class F>
void FireNow(F&& fill) {
  E* args = GameEntry::Event().Acquire<E>();
  fill(*args);
  GameEntry::Event().FireNow(nullptr, args);
}

// Each test gets a freshly loaded game with the HUD open. The raw pointers refer to objects in the
// world of bed and are not owned here; camera and door stay null until AddCameraAndDoor is called.
class GameFormTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use hud and root
  // without checking them.
  void SetUp() override {
    hud = bed.Open<GameForm>(UIFormId::GameForm, &procedure);
    ASSERT_NE(hud, nullptr);
    root = &hud->GetObject();
  }
  float Fill(std::string_view path) { return WidgetOf<Engine::Image>(*root, path)->GetFillAmount(); }
  bool Active(std::string_view path) { return ObjectAt(*root, path)->IsActiveSelf(); }
  // This is a running total, so a test takes a reading first and compares the difference.
  int Interstitials() { return GameEntry::Ad().InterstitialRequests(); }
  /// A first game's tutorial holds the game clock while it is open; these tests play on.
  void CloseTheTutorial() { ASSERT_TRUE(hud->CallOperation("OnNewGuideCloseBtnClick")); }
  /// A main camera and a flat door (its top at its middle) for the home pointer to point at.
  void AddCameraAndDoor() {
    Engine::World& world = bed.game.World();
    Engine::Object& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(std::string(Engine::Camera::MainCameraTag));
    camera = &cameraObject.AddComponent<Engine::Camera>();
    door = &world.CreateObject("Door");
    door->SetTag(std::string(GameForm::HomeEntryTag));
    // A door's top lies half its height above its middle. With a height of 0 the two coincide, so
    // the door's position is the very point the pointer is lifted from.
    door->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
  }
  /// Moves the door so that the home pointer's marker is wanted with its middle at `spot`.
  void AimTheDoorAt(Engine::Vec2 spot, Engine::Vec2 screen) {
    const auto* marker = WidgetOf<Engine::RectTransform>(*root, GameForm::HomePointerPath);
    // The marker's middle is wanted half its height above the door's top, plus a margin given as a
    // share of that half. For a marker 40 high and a margin of 0.25 the lift is 20 * 1.25 = 25, so
    // the ray goes through the point 25 below the spot.
    const float lift = 0.5f * marker->GetScreenRect().size.y * (1.0f + HudHomePointer::MarginOfHalf);
    const Engine::ViewRay ray = camera->ScreenPointToRay(spot - Engine::Vec2(0.0f, lift), screen);
    // Points on one view ray fall on the same point of the screen, so the distance of 20 has no
    // effect on the aim.
    door->GetTransform().SetPosition(ray.origin + ray.direction * 20.0f);
  }

  Testing::FormsTestBed bed;
  ProcedureMain procedure;
  GameForm* hud = nullptr;
  Engine::Object* root = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::Object* door = nullptr;
};

TEST_F(GameFormTest, TheShippedLayoutOpensWithoutComplaintAndStartsAGameClean) {
  // The sink was in place before the game data was loaded, so a warning from the loading fails
  // this as well as one from the opening.
  for (const auto& line : bed.log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.message;
  EXPECT_EQ(hud->Procedure(), &procedure);
  EXPECT_FALSE(Active(GameForm::EatingPath));
  EXPECT_TRUE(Active(GameForm::ControlsPath));
  EXPECT_FLOAT_EQ(Fill(GameForm::HpFillPath), 1.0f);
  EXPECT_FLOAT_EQ(Fill(GameForm::SpFillPath), 1.0f);
  EXPECT_EQ(WidgetOf<Engine::Text>(*root, GameForm::LevelTextPath)->GetText(), "1");
  EXPECT_FLOAT_EQ(WidgetOf<Engine::CanvasGroup>(*root, GameForm::ScreenEffectPath)->GetAlpha(), 0.0f);
  // The controls the keyboard, the pad and the bot look up by name.
  for (std::string_view name : {"AttackBtn", "PickupBtn", "WifeBtn", "UpBtn", "DownBtn"}) {
    EXPECT_NE(Engine::ControlInput::FindButton(bed.game.World(), name), nullptr) << name;
  }
  Engine::VirtualJoystick* stick = Engine::ControlInput::FindJoystick(bed.game.World(), "Joystick");
  ASSERT_NE(stick, nullptr);
  EXPECT_NE(stick->GetObject().GetTransform().Find("Thumb"), nullptr);
  EXPECT_NE(bed.game.World().Find("PauseBtn"), nullptr);
}

TEST_F(GameFormTest, AnEatingEpisodeRunsThreeSecondsThenAsksThePlayerForItsStaminaAndExperience) {
  CloseTheTutorial();
  std::vector<int> spRequests, expRequests;
  // A probe listens for as long as it lives. The vector it writes to is declared before it, so it
  // is destroyed after the probe has unsubscribed.
  EventProbe<PlayerSpChangeEventArgs> sp([&](const auto& e) { spRequests.push_back(e.AddValue); });
  EventProbe<PlayerExpChangeEventArgs> exp([&](const auto& e) { expRequests.push_back(e.AddValue); });
  FireNow<PlayerEatingEventArgs>([](auto& e) { e.Fill(true, 3, 20); });
  EXPECT_TRUE(hud->IsEating());
  EXPECT_TRUE(Active(GameForm::EatingPath));
  EXPECT_FALSE(Active(GameForm::ControlsPath));

  // 24 frames of 1/16 s make 1.5 seconds, half of the three.
  bed.Step(24, Frame);
  EXPECT_FLOAT_EQ(Fill(GameForm::EatingFillPath), 0.5f);
  EXPECT_EQ(WidgetOf<Engine::Text>(*root, GameForm::EatingTextPath)->GetText(), "进食中...        50.00%");

  // Exactly three seconds is not yet past them.
  bed.Step(24, Frame);
  EXPECT_TRUE(hud->IsEating());
  EXPECT_TRUE(spRequests.empty());

  // The 49th frame is the first to go past three seconds, and it ends the episode.
  bed.Step(1, Frame);
  EXPECT_FALSE(hud->IsEating());
  EXPECT_FALSE(Active(GameForm::EatingPath));
  EXPECT_TRUE(Active(GameForm::ControlsPath));
  // The two requests are given further frames to be delivered before they are counted.
  bed.Step(2, Frame);
  EXPECT_EQ(spRequests, std::vector<int>{3});
  EXPECT_EQ(expRequests, std::vector<int>{20});
  // 60 frames are 3.75 seconds, longer than a whole episode, so a second grant would show up here.
  bed.Step(60, Frame);
  EXPECT_EQ(spRequests.size(), 1u) << "one grant per episode";
}

TEST_F(GameFormTest, AnEpisodeStartedDuringAnotherRestartsTheBarAndAStoppedOneGrantsNothing) {
  CloseTheTutorial();
  struct Case {
    const char* name;
    bool secondIsEating;
    std::vector<int> spGranted;
  };
  // A restart has to grant the second event's stamina, 5, and not the 3 of the first or both. A
  // stop has to grant nothing.
  const Case cases[] = {{"restarted with new amounts", true, {5}}, {"stopped", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list and the probe are new for each case, while the HUD is shared. The first case ends
    // with its episode over, so the second starts from a resting HUD.
    std::vector<int> spRequests;
    EventProbe<PlayerSpChangeEventArgs> sp([&](const auto& e) { spRequests.push_back(e.AddValue); });
    FireNow<PlayerEatingEventArgs>([](auto& e) { e.Fill(true, 3, 20); });
    bed.Step(32, Frame);  // two seconds in
    FireNow<PlayerEatingEventArgs>([&](auto& e) { e.Fill(c.secondIsEating, 5, 50); });
    EXPECT_EQ(Active(GameForm::EatingPath), c.secondIsEating);
    EXPECT_EQ(Active(GameForm::ControlsPath), !c.secondIsEating);
    // By now 72 frames have passed since the first event, 4.5 seconds, but 40 since the second,
    // 2.5 seconds.
    bed.Step(40, Frame);  // past the first episode's end, not the second's
    EXPECT_TRUE(spRequests.empty());
    // This makes 52 frames since the second event, 3.25 seconds, which is past its end and leaves
    // a few frames for the request to arrive.
    bed.Step(12, Frame);
    EXPECT_EQ(spRequests, c.spGranted);
  }
}

TEST_F(GameFormTest, TheBarsFollowThePlayersAnnouncementsAndLeaveItsRequestsAlone) {
  struct Case {
    const char* name;
    std::function<void()> fire;
    float hp, sp, exp;
  };
  // The starting experience is read from the widget, so the cases do not depend on what a new game
  // begins with.
  const float exp0 = Fill(GameForm::ExpFillPath);
  // The last argument of the stamina and experience events tells the two uses apart: 0 announces a
  // new value, anything else here asks the player for a change. So Fill(40, 100, 0.4f, 0) sets the
  // bar to 0.4, while Fill(10, 100, 0.1f, 7) leaves it at 1. The hit point event has no such
  // argument.
  const Case cases[] = {
      {"stamina announced",
       [] { FireNow<PlayerSpChangeEventArgs>([](auto& e) { e.Fill(40, 100, 0.4f, 0); }); }, 1.0f, 0.4f, exp0},
      {"stamina requested",
       [] { FireNow<PlayerSpChangeEventArgs>([](auto& e) { e.Fill(10, 100, 0.1f, 7); }); }, 1.0f, 1.0f, exp0},
      {"experience announced",
       [] { FireNow<PlayerExpChangeEventArgs>([](auto& e) { e.Fill(30, 100, 0.3f, 0); }); }, 1.0f, 1.0f,
       0.3f},
      {"experience requested",
       [] { FireNow<PlayerExpChangeEventArgs>([](auto& e) { e.Fill(90, 100, 0.9f, 20); }); }, 1.0f, 1.0f,
       exp0},
      {"hit points announced",
       [] { FireNow<PlayerHpChangeEventArgs>([](auto& e) { e.Fill(125, 500, 0.25f); }); }, 0.25f, 1.0f, exp0},
      {"level-up after a hit and some hunger",
       [] {
         // Both bars are lowered first, to 0.5 and 0.4, so that finding them full afterwards can
         // be credited to the level-up.
         FireNow<PlayerHpChangeEventArgs>([](auto& e) { e.Fill(250, 500, 0.5f); });
         FireNow<PlayerSpChangeEventArgs>([](auto& e) { e.Fill(40, 100, 0.4f, 0); });
         FireNow<PlayerUpChangeEventArgs>([](auto&) {});
       },
       1.0f, 1.0f, exp0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bars keep what the last case did to them, so they are put back first. Otherwise the 0.3
    // of announced experience would still be there in the next case.
    for (std::string_view bar : {GameForm::HpFillPath, GameForm::SpFillPath})
      WidgetOf<Engine::Image>(*root, bar)->SetFillAmount(1.0f);
    WidgetOf<Engine::Image>(*root, GameForm::ExpFillPath)->SetFillAmount(exp0);
    c.fire();
    EXPECT_FLOAT_EQ(Fill(GameForm::HpFillPath), c.hp);
    EXPECT_FLOAT_EQ(Fill(GameForm::SpFillPath), c.sp);
    EXPECT_FLOAT_EQ(Fill(GameForm::ExpFillPath), c.exp);
  }
}

TEST_F(GameFormTest, AnyHitBelowFullFlashesTheScreenRedForOneSecondOfGame) {
  CloseTheTutorial();
  auto* flash = WidgetOf<Engine::CanvasGroup>(*root, GameForm::ScreenEffectPath);
  FireNow<PlayerHpChangeEventArgs>([](auto& e) { e.Fill(500, 500, 1.0f); });
  EXPECT_FLOAT_EQ(flash->GetAlpha(), 0.0f);

  // One point below full is the smallest hit there can be here, and it flashes at full strength:
  // the alpha does not depend on the size of the loss.
  FireNow<PlayerHpChangeEventArgs>([](auto& e) { e.Fill(499, 500, 0.998f); });
  EXPECT_FLOAT_EQ(flash->GetAlpha(), 1.0f);
  const Engine::Vec4 color = WidgetOf<Engine::Image>(*root, GameForm::ScreenEffectPath)->GetColor();
  EXPECT_FLOAT_EQ(color.x, 1.0f);
  EXPECT_FLOAT_EQ(color.y, 0.0f);
  // Eight frames are half a second, and the alpha has fallen evenly from 1 to 0.5.
  bed.Step(8, Frame);
  EXPECT_NEAR(flash->GetAlpha(), 0.5f, 1e-4f);
  // That makes 17 frames, one more than the second the flash lasts, so the alpha has to be exactly
  // 0.
  bed.Step(9, Frame);
  EXPECT_FLOAT_EQ(flash->GetAlpha(), 0.0f);
}

TEST_F(GameFormTest, TheLevelNumberFollowsTheStoredLevel) {
  // No event is fired: the HUD picks the stored level up by itself in the next frame.
  GameEntry::Setting().SetInt("Setting.PlayerLevel", 12);
  bed.Step();
  EXPECT_EQ(WidgetOf<Engine::Text>(*root, GameForm::LevelTextPath)->GetText(), "12");
}

TEST_F(GameFormTest, PickupWifeAndAttackButtonsAreOnOnlyWhileTheirShowEventsSaySo) {
  struct Case {
    std::string_view path;
    std::function<void(bool)> show;
  };
  const Case cases[] = {
      {GameForm::PickupBtnPath, [](bool on) { FireNow<ShowPickupBtnEvent>([&](auto& e) { e.Fill(on); }); }},
      {GameForm::WifeBtnPath, [](bool on) { FireNow<ShowWifeBtnEvent>([&](auto& e) { e.Fill(on); }); }},
      {GameForm::AttackBtnPath, [](bool on) { FireNow<ShowAttackBtnEvent>([&](auto& e) { e.Fill(on); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto* button = WidgetOf<Engine::ControlButton>(*root, c.path);
    // The mask is the cover over a button that is off, so its state is expected to be the opposite
    // of the button's.
    Engine::Object* mask = ObjectAt(*root, std::string(c.path) + "/Mask");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(button->IsActivated()) << "off when the game starts";
    EXPECT_TRUE(mask->IsActiveSelf());
    // The third value checks that a button which was switched off can be switched on again.
    for (bool on : {true, false, true}) {
      c.show(on);
      EXPECT_EQ(button->IsActivated(), on);
      EXPECT_EQ(mask->IsActiveSelf(), !on);
    }
  }
}

TEST_F(GameFormTest, APressOfAControlFiresItsCommandOnlyWhileTheControlIsOn) {
  EventProbe<PlayerAttack1EventArgs> attacks;
  auto* button = WidgetOf<Engine::ControlButton>(*root, GameForm::AttackBtnPath);
  ASSERT_NE(button, nullptr);
  // Holding for one frame and letting go for another makes one full press. The button is still off
  // here, so no attack may come of it.
  button->SetHeldByCode(true);
  bed.Step();
  button->SetHeldByCode(false);
  bed.Step();
  EXPECT_EQ(attacks.Count(), 0);

  FireNow<ShowAttackBtnEvent>([](auto& e) { e.Fill(true); });
  // The same press again, now with the control on. The count of exactly 1 also shows that holding
  // and letting go do not each fire.
  button->SetHeldByCode(true);
  bed.Step();
  button->SetHeldByCode(false);
  bed.Step();
  EXPECT_EQ(attacks.Count(), 1);
}

TEST_F(GameFormTest, EachCommandOperationFiresItsPlayerEventAtOnce) {
  int attack = 0, pickup = 0, eat = 0, wife = 0, up = 0, down = 0;
  EventProbe<PlayerAttack1EventArgs> p1([&](const auto&) { ++attack; });
  // The numbered skill events carry the other commands: picking up is Skill1, eating is Skill2 and
  // the wife button is Skill3. Changing which event an operation fires breaks the table below.
  EventProbe<PlayerSkill1EventArgs> p2([&](const auto&) { ++pickup; });
  EventProbe<PlayerSkill2EventArgs> p3([&](const auto&) { ++eat; });
  EventProbe<PlayerSkill3EventArgs> p4([&](const auto&) { ++wife; });
  EventProbe<PlayerUpEventArgs> p5([&](const auto&) { ++up; });
  EventProbe<PlayerDownEventArgs> p6([&](const auto&) { ++down; });
  const std::pair<const char*, int*> cases[] = {{"OnPlayerAttack1", &attack},
                                                {"OnPlayerPickUp", &pickup},
                                                {"OnPlayerEat", &eat},
                                                {"OnGetWife", &wife},
                                                {"OnUp", &up},
                                                {"OnDown", &down}};
  for (const auto& [operation, count] : cases) {
    SCOPED_TRACE(operation);
    // The sum over all six counters is compared before and after, so an operation that also fired
    // another command's event would be noticed. No frame runs in between, so a queued event would
    // fail too.
    const int before = attack + pickup + eat + wife + up + down;
    ASSERT_TRUE(hud->CallOperation(operation));
    EXPECT_EQ(*count, 1);
    EXPECT_EQ(attack + pickup + eat + wife + up + down, before + 1) << "and nothing else";
  }
}

TEST_F(GameFormTest, EveryTenthAttackUpOrDownPressAsksForAnInterstitial) {
  for (const char* operation : {"OnPlayerAttack1", "OnUpNum", "OnDownNum"}) {
    SCOPED_TRACE(operation);
    const int before = Interstitials();
    // Whole-number division gives 0 up to press 9, 1 from press 10 and 2 from press 20. Going to
    // 21 covers two requests and the press after the second, so a counter that did not start over
    // would be caught.
    for (int press = 1; press <= 21; ++press) {
      hud->CallOperation(operation);
      EXPECT_EQ(Interstitials() - before, press / 10) << "press " << press;
    }
  }
}

TEST_F(GameFormTest, ThePressCountersAreKeptApartAndSurviveAReopen) {
  const int before = Interstitials();
  // Nine rounds are 27 presses but nine of each kind. A counter shared by the three would have
  // asked by the tenth press.
  for (int i = 0; i < 9; ++i) {
    for (const char* operation : {"OnPlayerAttack1", "OnUpNum", "OnDownNum"}) hud->CallOperation(operation);
  }
  EXPECT_EQ(Interstitials(), before);
  hud->Close(true);
  bed.Step();
  hud = bed.Open<GameForm>(UIFormId::GameForm, &procedure);
  ASSERT_NE(hud, nullptr);
  // This is the tenth press of its kind, counting the nine before the HUD was closed. It asks just
  // when the count was carried over.
  hud->CallOperation("OnUpNum");
  EXPECT_EQ(Interstitials(), before + 1);
}

TEST_F(GameFormTest, ATooltipShowsForItsTimeAndANewOneReplacesItAtOnce) {
  CloseTheTutorial();
  auto fire = [](const char* text, float seconds) {
    FireNow<ShowTooltipEventArgs>([&](auto& e) { e.Fill(text, seconds); });
  };
  auto* text = WidgetOf<Engine::Text>(*root, GameForm::TooltipTextPath);
  fire("您正在被敌人攻击,请迅速躲避.", 5.0f);
  EXPECT_TRUE(Active(GameForm::TooltipPath));
  EXPECT_EQ(text->GetText(), "您正在被敌人攻击,请迅速躲避.");
  // One second of the five has passed, so the first tooltip would have four left when it is
  // replaced.
  bed.Step(16, Frame);

  fire("恭喜您可以娶老啦~", 0.5f);
  EXPECT_EQ(text->GetText(), "恭喜您可以娶老啦~");
  // Eight frames are exactly the new half second. If the rest of the first tooltip were added, it
  // would still be showing after the next frame as well.
  bed.Step(8, Frame);
  EXPECT_TRUE(hud->IsShowTooltip()) << "half a second is not past half a second";
  bed.Step(1, Frame);
  EXPECT_FALSE(hud->IsShowTooltip());
  EXPECT_FALSE(Active(GameForm::TooltipPath));
}

TEST_F(GameFormTest, TheTooltipBlinksWithThePeriodOfTwoSeconds) {
  CloseTheTutorial();
  FireNow<ShowTooltipEventArgs>([](auto& e) { e.Fill("tip", 10.0f); });
  auto* group = WidgetOf<Engine::CanvasGroup>(*root, GameForm::TooltipPath);
  float low = 1.0f, high = 0.0f;
  // 32 frames are two seconds, one whole period, so both the faintest and the brightest moment
  // fall within them. The tooltip's ten seconds keep it up throughout.
  for (int i = 0; i < 32; ++i) {
    bed.Step(1, Frame);
    low = std::min(low, group->GetAlpha());
    high = std::max(high, group->GetAlpha());
  }
  EXPECT_LT(low, 0.05f);
  EXPECT_GT(high, 0.95f);
}

TEST_F(GameFormTest, TheTutorialPagesWrapBothWaysAndTheToggleIsRemembered) {
  auto* pages = WidgetOf<TutorialPages>(*root, GameForm::NewGuidePath);
  auto* image = WidgetOf<Engine::Image>(*root, GameForm::NewGuideImagePath);
  ASSERT_NE(pages, nullptr);
  // The number of pages comes from the component, so pages can be added to the layout. Two are
  // needed at least, because the steps below visit page 1.
  const int count = static_cast<int>(pages->Pages().size());
  ASSERT_GE(count, 2);
  EXPECT_TRUE(Active(GameForm::NewGuidePath)) << "a first game shows the tutorial";
  EXPECT_EQ(hud->GuidePageIndex(), 0);

  struct Step {
    const char* operation;
    int page;
  };
  // The steps run on from one another, starting at page 0. With three pages they lead to 2, 0, 1
  // and 0, which crosses the ends in both directions.
  const Step steps[] = {{"OnNewGuideLeftBtnClick", count - 1},
                        {"OnNewGuidRightBtnClick", 0},
                        {"OnNewGuidRightBtnClick", 1},
                        {"OnNewGuideLeftBtnClick", 0}};
  for (const Step& step : steps) {
    hud->CallOperation(step.operation);
    EXPECT_EQ(hud->GuidePageIndex(), step.page) << step.operation;
    EXPECT_EQ(image->GetSprite(), pages->Pages()[static_cast<std::size_t>(step.page)]);
  }
  for (int i = 0; i < count; ++i) hud->CallOperation("OnNewGuidRightBtnClick");
  EXPECT_EQ(hud->GuidePageIndex(), 0) << "a full round comes back to the first page";

  auto* toggle = WidgetOf<Engine::Toggle>(*root, GameForm::GuideTogglePath);
  // Reading with a default of false shows that the choice was really stored, before the tutorial
  // is even closed.
  toggle->SetIsOn(true);
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.IsShowGuide", false));
  hud->CallOperation("OnNewGuideCloseBtnClick");
  EXPECT_FALSE(Active(GameForm::NewGuidePath));
}

TEST_F(GameFormTest, AStoredChoiceKeepsTheTutorialClosedButItsButtonStillOpensIt) {
  hud->Close(true);
  bed.Step();
  // A stored true means that the tutorial stays closed from now on. It has to be set between the
  // close and the next opening, as the HUD opened by SetUp has already shown its tutorial.
  GameEntry::Setting().SetBool("Setting.IsShowGuide", true);
  hud = bed.Open<GameForm>(UIFormId::GameForm, &procedure);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(Active(GameForm::NewGuidePath));
  const int before = Interstitials();
  // The stored choice affects just the automatic opening. The button opens the tutorial all the
  // same, and asks for an interstitial each time it does so here.
  hud->CallOperation("OnGuideBtnClick");
  EXPECT_TRUE(Active(GameForm::NewGuidePath));
  EXPECT_EQ(Interstitials(), before + 1);
}

TEST_F(GameFormTest, TheExperienceVideoAsksForRewardTenThousandOneAndItsRewardBecomesARequest) {
  ASSERT_TRUE(hud->CallOperation("OnAddExpBtnClick"));
  EXPECT_EQ(GameEntry::Ad().LastRewardKey(), "10001");

  std::vector<int> requests;
  EventProbe<PlayerExpChangeEventArgs> exp([&](const auto& e) { requests.push_back(e.AddValue); });
  // The reward event's 100 is turned into an experience event whose AddValue is 100. That marks it
  // as a request to the player, so the HUD's own bar does not take it for a new value.
  FireNow<GameMain::Scripts::Event::Ad::AdPlayerEatingEventArgs>([](auto& e) { e.Fill(100); });
  EXPECT_TRUE(bed.log.Contains(LogLevel::Info, "增加经验:100"));
  EXPECT_TRUE(requests.empty()) << "the request is queued";
  bed.Step(2);
  EXPECT_EQ(requests, std::vector<int>{100});
}

// The tutorial's hold on the game clock: taken once the HUD has faded in (the fade runs on game
// time), given back by its close, and by the HUD's own close, so no game is left stopped.
TEST_F(GameFormTest, TheOpenTutorialHoldsTheGameClockUntilItOrTheHudCloses) {
  // SetUp has run a single frame, in which the form opened.
  EXPECT_FALSE(GameEntry::Base().IsGamePaused()) << "not before the HUD has faded in";
  // Thirty frames of 1/60 s are half a second, enough for the fade. Had the clock been stopped
  // earlier, the fade would have stopped with it.
  bed.Step(30);
  EXPECT_TRUE(hud->HoldsTheClock());
  EXPECT_TRUE(GameEntry::Base().IsGamePaused());
  CloseTheTutorial();
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());

  ASSERT_TRUE(hud->CallOperation("OnGuideBtnClick"));
  // One frame is enough this time, as the HUD has long faded in.
  bed.Step();
  EXPECT_TRUE(GameEntry::Base().IsGamePaused()) << "the help button's tutorial holds it too";
  // The tutorial is left open on purpose, so the clock has to be given back by the closing of the
  // HUD alone.
  UIExtension::CloseUIForm(GameEntry::UI(), *hud);
  bed.Step();
  EXPECT_FALSE(GameEntry::Base().IsGamePaused()) << "a HUD closed over its tutorial gives the clock back";
}

TEST_F(GameFormTest, TheHomePointerSitsAboveTheDoorWhileItIsInFrontOfTheCamera) {
  Engine::Object* pointer = ObjectAt(*root, GameForm::HomePointerPath);
  auto* pointerRect = WidgetOf<Engine::RectTransform>(*root, GameForm::HomePointerPath);
  bed.Step();
  EXPECT_FALSE(pointer->IsActiveSelf()) << "no door, no pointer";

  Engine::World& world = bed.game.World();
  Engine::Object& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(std::string(Engine::Camera::MainCameraTag));
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  Engine::Object& door = world.CreateObject("Door");
  door.SetTag(std::string(GameForm::HomeEntryTag));
  const Engine::Vec3 ahead =
      cameraObject.GetTransform().GetPosition() + cameraObject.GetTransform().Forward() * 10.0f;
  door.GetTransform().SetPosition(ahead);
  door.GetTransform().SetLocalScale({3.0f, 5.0f, 1.0f});
  bed.Step();
  EXPECT_TRUE(pointer->IsActiveSelf());
  // Centred over the door, its lower edge just clear of the door's top: the door stays seen.
  const Engine::Vec3 expected = camera.WorldToScreenPoint(ahead);
  // The door is 5 high, so its top is 2.5 above its middle. The pointer goes by this top and not
  // by the door's position.
  const Engine::Vec3 doorTop = camera.WorldToScreenPoint(ahead + Engine::Vec3(0.0f, 2.5f, 0.0f));
  const Engine::Rect marker = pointerRect->GetScreenRect();
  EXPECT_NEAR(pointerRect->GetScreenPosition().x, expected.x, 0.5f);
  // Screen heights grow upwards here. The marker's lower edge has to be above the door's top, but
  // by less than the marker's own height.
  EXPECT_GT(marker.min.y, doorTop.y);
  EXPECT_LT(marker.min.y, doorTop.y + marker.size.y);

  // Behind the camera the pointer stays where it was.
  door.GetTransform().SetPosition(cameraObject.GetTransform().GetPosition() -
                                  cameraObject.GetTransform().Forward() * 10.0f);
  bed.Step();
  EXPECT_NEAR(pointerRect->GetScreenPosition().x, expected.x, 0.5f);

  // Inside the room a hidden pointer is not brought back.
  FireNow<ShowHomeUiEventArgs>([](auto& e) { e.Fill(false); });
  // The event has just hidden the pointer, and while IsEnterRoom is true the frame's update must
  // leave it hidden.
  HomeEntry::IsEnterRoom = true;
  bed.Step();
  EXPECT_FALSE(pointer->IsActiveSelf());
  // The flag is static and would stay set for later tests. The door is still behind the camera,
  // yet the pointer is shown again once the flag is cleared.
  HomeEntry::IsEnterRoom = false;
  bed.Step();
  EXPECT_TRUE(pointer->IsActiveSelf());
}

// On a small landscape screen the door often lies at the top centre, behind the pause and help
// buttons: the marker is moved the least way out from under them, and from under every other
// widget of the HUD, and stays on the screen, at each screen size the screen tests use.
TEST_F(GameFormTest, TheHomePointerKeepsClearOfTheHudsWidgetsAtEveryScreenSize) {
  // The open tutorial would stop the clock and put its own widgets among those collected below.
  CloseTheTutorial();
  auto* pointerRect = WidgetOf<Engine::RectTransform>(*root, GameForm::HomePointerPath);
  Engine::World& world = bed.game.World();
  AddCameraAndDoor();
  // These are named by hand because the marker is aimed at each of them in turn. They are also
  // added to the widgets to be kept clear of, whether or not the layout walk finds them; one
  // listed twice is merely checked twice.
  const std::vector<std::string_view> drawnOver = {"PauseBtn",       "GuideBtn",         "MiniMap",
                                                   "AddExpBtn",      "Bars/Level",       "Bars/HpBar",
                                                   "Controls/UpBtn", "Controls/Joystick"};
  for (const Engine::Vec2 screen : {Engine::Vec2(1280, 720), Engine::Vec2(844, 390), Engine::Vec2(1024, 768),
                                    Engine::Vec2(2000, 720), Engine::Vec2(667, 375)}) {
    // The layout needs a frame at the new size before its rectangles are read, so everything below
    // is collected again for each screen.
    world.GetSystem<Engine::RenderSystem>().SetScreenSize(screen);
    bed.Step();
    std::vector<std::pair<std::string, Engine::Rect>> widgets;
    // The marker is left out of the walk, since it would otherwise be found to overlap itself.
    for (const Engine::LayoutItem& item :
         Engine::CollectLayoutItems(*root, {.skippedNames = {"HomePointer"}}))
      widgets.emplace_back(item.path, item.screenRect);
    for (std::string_view path : drawnOver)
      widgets.emplace_back(path, WidgetOf<Engine::RectTransform>(*root, path)->GetScreenRect());
    for (std::string_view under : drawnOver) {
      const Engine::Rect target = WidgetOf<Engine::RectTransform>(*root, under)->GetScreenRect();
      // The wanted place is the very middle of the widget, so the marker cannot stay there and has
      // to be moved out.
      AimTheDoorAt(target.Center(), screen);
      bed.Step();
      const Engine::Rect marker = pointerRect->GetScreenRect();
      const std::string where =
          std::string(under) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
      // Half a pixel is allowed on each side for rounding.
      EXPECT_TRUE(marker.min.x >= -0.5f && marker.min.y >= -0.5f && marker.Max().x <= screen.x + 0.5f &&
                  marker.Max().y <= screen.y + 0.5f)
          << "off the screen: " << where;
      for (const auto& [path, rect] : widgets) {
        // Two rectangles are apart when one ends before the other begins along either axis. Half a
        // pixel of overlap is let pass: a marker starting at 199.5 is clear of a widget that ends
        // at 200.
        const bool apart = marker.min.x >= rect.Max().x - 0.5f || marker.Max().x <= rect.min.x + 0.5f ||
                           marker.min.y >= rect.Max().y - 0.5f || marker.Max().y <= rect.min.y + 0.5f;
        EXPECT_TRUE(apart) << "the marker lies under " << path << ", wanted on " << where;
      }
      const Engine::Vec2 moved = marker.Center() - target.Center();
      // The smaller of the two shifts is limited by half the widget's width plus height and the
      // marker's width. For a widget of 100 by 100 and a marker 40 wide that is 100 + 40 = 140, so
      // a jump far off along both axes fails.
      EXPECT_LT(std::min(std::abs(moved.x), std::abs(moved.y)),
                0.5f * (target.size.x + target.size.y) + marker.size.x)
          << "moved the short way out: " << where;
    }
  }
}

// The HUD's widgets are walked once and then only checked for what changed: a widget moved or
// shown under the marker, or one added there, is kept clear of from the next frame on; one
// hidden, moved away or destroyed frees the spot again.
TEST_F(GameFormTest, TheHomePointerFollowsWidgetsThatMoveShowHideOrComeAndGo) {
  CloseTheTutorial();
  const auto* pointerRect = WidgetOf<Engine::RectTransform>(*root, GameForm::HomePointerPath);
  Engine::World& world = bed.game.World();
  const Engine::Vec2 screen(1280, 720);
  world.GetSystem<Engine::RenderSystem>().SetScreenSize(screen);
  AddCameraAndDoor();
  // Nothing the HUD draws while a game runs lies at the middle of the screen.
  const Engine::Vec2 spot = screen * 0.5f;
  // The door is aimed once and then left alone, so whatever moves the marker later comes from the
  // widgets.
  AimTheDoorAt(spot, screen);
  bed.Step();
  const auto atTheSpot = [&] {
    const Engine::Vec2 off = pointerRect->GetScreenRect().Center() - spot;
    return std::abs(off.x) < 1.0f && std::abs(off.y) < 1.0f;
  };
  // The same separation test as in the screen size test, with half a pixel of overlap allowed.
  const auto clearOf = [&](const Engine::RectTransform& widget) {
    const Engine::Rect marker = pointerRect->GetScreenRect();
    const Engine::Rect rect = widget.GetScreenRect();
    return marker.min.x >= rect.Max().x - 0.5f || marker.Max().x <= rect.min.x + 0.5f ||
           marker.min.y >= rect.Max().y - 0.5f || marker.Max().y <= rect.min.y + 0.5f;
  };
  // Without this starting point the later returns to the spot would prove nothing.
  ASSERT_TRUE(atTheSpot());

  auto* pause = WidgetOf<Engine::RectTransform>(*root, "PauseBtn");
  // Kept so that the button can be put back where the layout had it.
  const Engine::Vec2 pauseHome = pause->GetAnchoredPosition();
  // The added widget sits two levels below the HUD's root, so the steps also cover changes deeper
  // in the tree and changes made to a parent.
  Engine::Object& holder = world.CreateObject("Holder", root);
  holder.AddComponent<Engine::RectTransform>().StretchOverParent();
  Engine::Object& added = world.CreateObject("Added", &holder);
  auto& addedRect = added.AddComponent<Engine::RectTransform>();
  added.AddComponent<Engine::Image>();
  // It starts hidden, so it cannot disturb the steps that deal with the pause button.
  added.SetActive(false);
  struct Step {
    const char* what;
    std::function<void()> change;
    const Engine::RectTransform* keptClearOf;  // nullptr: the marker is back at its spot
  };
  // The order matters, as each step builds on the state the last one left. The pause button has to
  // be back home before the added widget is shown at the spot, or the marker would have two
  // widgets to avoid.
  const std::vector<Step> steps = {
      {"pause moved under the marker", [&] { pause->SetScreenPosition(spot); }, pause},
      {"pause hidden", [&] { pause->GetObject().SetActive(false); }, nullptr},
      {"pause shown again", [&] { pause->GetObject().SetActive(true); }, pause},
      {"pause moved back", [&] { pause->SetAnchoredPosition(pauseHome); }, nullptr},
      {"a widget shown there",
       [&] {
         addedRect.SetScreenPosition(spot);
         added.SetActive(true);
       },
       &addedRect},
      {"its picture switched off", [&] { added.GetComponent<Engine::Image>()->SetEnabled(false); }, nullptr},
      {"its picture switched on", [&] { added.GetComponent<Engine::Image>()->SetEnabled(true); }, &addedRect},
      {"its holder grown",
       [&] {
         // Nothing on the added widget itself is changed here. Its rectangle on the screen changes
         // through its parent's scale, so watching just the widget's own values would miss it.
         holder.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
       },
       &addedRect},
  };
  for (const Step& step : steps) {
    step.change();
    // One frame is all the marker gets to react, whether it has to move away or come back.
    bed.Step();
    if (step.keptClearOf != nullptr) {
      EXPECT_TRUE(clearOf(*step.keptClearOf)) << step.what;
    } else {
      EXPECT_TRUE(atTheSpot()) << step.what;
    }
  }
  // A widget destroyed under the marker: the HUD's tree changed, and is walked again.
  world.Destroy(added);
  // The destruction gets two frames to take effect and free the spot. From here on addedRect, and
  // the entries of steps that point to it, must not be used.
  bed.Step(2);
  EXPECT_TRUE(atTheSpot()) << "the widget destroyed";
  // This one is put directly under the root while the HUD is running, and the marker has a single
  // frame to notice it.
  Engine::Object& another = world.CreateObject("Another", root);
  auto& anotherRect = another.AddComponent<Engine::RectTransform>();
  another.AddComponent<Engine::Image>();
  anotherRect.SetScreenPosition(spot);
  bed.Step();
  EXPECT_TRUE(clearOf(anotherRect)) << "a widget added";
}

TEST_F(GameFormTest, TheMinimapShowsWhatTheMinimapCameraDraws) {
  auto* view = WidgetOf<Engine::RawImage>(*root, GameForm::MiniMapPath);
  ASSERT_NE(view, nullptr);
  // Without a minimap camera in the world the view has nothing to show.
  EXPECT_EQ(view->GetTexture(), nullptr);
  Engine::Object& mapCamera = bed.game.World().CreateObject("MiniMapCamera");
  // The HUD finds the camera by this tag, so it can be created after the HUD has opened and is
  // picked up in the next frame.
  mapCamera.SetTag(std::string(GameForm::MiniMapCameraTag));
  auto& camera = mapCamera.AddComponent<Engine::Camera>();
  bed.Step();
  ASSERT_NE(camera.GetTargetTexture(), nullptr) << "a camera without a texture is given one";
  // Both have to hold the same texture, as what the camera draws would not reach the view
  // otherwise.
  EXPECT_EQ(view->GetTexture(), camera.GetTargetTexture());
}

}  // namespace
}  // namespace Zavrin
