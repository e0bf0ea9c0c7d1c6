/*
 * Covers the route from a pointer to a widget's reaction. A raycast picks the topmost graphic, the
 * events go to handlers on that graphic or its parents, and buttons and toggles turn completed
 * clicks into notifications. Probes sharing one log make the order visible across objects, so the
 * expected lists fix the sequence as well as the content. Most steps move a pointer and let a
 * frame run, as events arise from the change between frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Writes every pointer event it receives as "<name>.<event>".
class EventProbe : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public DragHandler {
 public:
  // Keeps a reference, so probes on several objects write into one log and their relative order
  // can be compared.
  explicit EventProbe(std::vector<std::string>& log) : m_Log(log) {}
  void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
  void OnPointerExit(const PointerEventData&) override { Write("exit"); }
  void OnPointerDown(const PointerEventData&) override { Write("down"); }
  void OnPointerUp(const PointerEventData&) override { Write("up"); }
  void OnPointerClick(const PointerEventData&) override { Write("click"); }
  void OnBeginDrag(const PointerEventData&) override { Write("begindrag"); }
  void OnDrag(const PointerEventData&) override { Write("drag"); }
  void OnEndDrag(const PointerEventData&) override { Write("enddrag"); }

 private:
  void Write(const char* event) { m_Log.push_back(GetObject().GetName() + "." + event); }
  std::vector<std::string>& m_Log;
};

// Gives the name of the topmost graphic at the point, or "none" when the raycast returns null, so
// a miss can be compared like a hit.
std::string HitName(UiTestScene& scene, Vec2 point) {
  Graphic* hit = scene.ui.Raycast(point);
  return hit != nullptr ? hit->GetObject().GetName() : "none";
}

TEST(UISystemRaycast, TopmostByCanvasOrderThenHierarchyAndGroupsBlock) {
  UiTestScene scene;
  // Created first but sorted above the HUD: the popup wins where they overlap.
  Canvas& popup = scene.MakeCanvas("Popup", 10);
  Canvas& hud = scene.MakeCanvas("Hud", 0);
  scene.MakeImage("PopupPanel", popup.GetObject(), {100, 100}, {200, 200});
  scene.MakeImage("HudBack", hud.GetObject(), {0, 0}, {400, 400});
  scene.MakeImage("HudFront", hud.GetObject(), {50, 50}, {100, 100});  // later sibling draws on top

  EXPECT_EQ(HitName(scene, {150, 150}), "PopupPanel");
  EXPECT_EQ(HitName(scene, {60, 60}), "HudFront");
  // Past the popup, which ends at 300, and past HudFront, which ends at 150, only the back image
  // is left.
  EXPECT_EQ(HitName(scene, {350, 350}), "HudBack");
  EXPECT_EQ(HitName(scene, {900, 600}), "none");

  // Drawing order is back to front: canvas order first, hierarchy inside a canvas.
  std::vector<std::string> order;
  for (const UiDrawItem& item : scene.ui.CollectDrawItems())
    order.push_back(item.graphic->GetObject().GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"HudBack", "HudFront", "PopupPanel"}));

  // A group that does not block raycasts lets the pointer through to the HUD; alpha 0 alone does not.
  auto& group = popup.GetObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  EXPECT_EQ(HitName(scene, {150, 150}), "PopupPanel");
  group.SetBlocksRaycasts(false);
  // HudFront spans 50 to 150, so the point is exactly on its far corner: edges count as inside.
  EXPECT_EQ(HitName(scene, {150, 150}), "HudFront");

  // A nested canvas overriding sorting lifts its subtree over a higher sibling canvas.
  Object& holder = scene.MakeWidget("Holder", hud.GetObject(), {0, 0}, {400, 400});
  Canvas& raised = holder.AddComponent<Canvas>();
  raised.SetOverrideSorting(true);
  // Order 20 beats the popup's 10 although the holder sits under the HUD, whose order is 0.
  raised.SetSortingOrder(20);
  group.SetBlocksRaycasts(true);
  scene.MakeImage("Raised", holder, {120, 120}, {20, 20});
  EXPECT_EQ(HitName(scene, {125, 125}), "Raised");
  // The holder has no graphic of its own, so outside the small Raised image (120 to 140) its
  // canvas catches nothing and the popup is hit again, even at alpha 0.
  EXPECT_EQ(HitName(scene, {150, 150}), "PopupPanel");
}

TEST(UISystemRaycast, SkipsDisabledInactiveAndNonTargetGraphics) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  scene.MakeImage("Back", canvas.GetObject(), {0, 0}, {100, 100});
  Image& front = scene.MakeImage("Front", canvas.GetObject(), {0, 0}, {100, 100});
  EXPECT_EQ(HitName(scene, {50, 50}), "Front");
  // The two images coincide, so each way of taking the front one out must reveal the back one. It
  // is restored after each of the first two, to test them one at a time.
  front.SetRaycastTarget(false);
  EXPECT_EQ(HitName(scene, {50, 50}), "Back");
  front.SetRaycastTarget(true);
  front.SetEnabled(false);
  EXPECT_EQ(HitName(scene, {50, 50}), "Back");
  front.SetEnabled(true);
  front.GetObject().SetActive(false);
  EXPECT_EQ(HitName(scene, {50, 50}), "Back");
  // A disabled canvas takes its whole subtree out.
  canvas.SetEnabled(false);
  EXPECT_EQ(HitName(scene, {50, 50}), "none");
}

// One click attempt: the button's own flag, the flag of the group above it, where the finger
// lifts, and how many clicks must arrive.
struct ClickCase {
  const char* name;
  bool interactable;
  bool groupInteractable;
  bool releaseInside;
  int expectedClicks;
};

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, ReachesTheButtonOnlyWhenInteractableAndReleasedOverIt) {
  const ClickCase& c = GetParam();
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Image& background = scene.MakeImage("PauseBtn", canvas.GetObject(), {100, 100}, {200, 80});
  auto& button = background.GetObject().AddComponent<Button>();
  // The click lands on the label; it bubbles up to the button.
  scene.MakeWidget("Label", background.GetObject(), {10, 10}, {180, 60}).AddComponent<Text>().SetText("暂停");
  // The group sits on the canvas, not on the button, so its flag has to be inherited down the
  // hierarchy to matter.
  canvas.GetObject().AddComponent<CanvasGroup>().SetInteractable(c.groupInteractable);
  button.SetInteractable(c.interactable);
  int clicks = 0;
  button.OnClick().AddListener([&] { ++clicks; });

  // The label covers (110, 110) to (290, 170), so this press hits the text and not the button's
  // own image.
  scene.Pointer({150, 130}, true);
  scene.Pointer(c.releaseInside ? Vec2{160, 130} : Vec2{600, 600}, false);
  EXPECT_EQ(clicks, c.expectedClicks);
  // Click() from code obeys the same rule.
  EXPECT_EQ(button.Click(), c.interactable && c.groupInteractable);
}

// After the all-true case, each case turns off a single condition, so a failure names the one that
// was not honoured.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClick,
                         ::testing::Values(ClickCase{"Interactable", true, true, true, 1},
                                           ClickCase{"ButtonOff", false, true, true, 0},
                                           ClickCase{"GroupOff", true, false, true, 0},
                                           ClickCase{"ReleasedOutside", true, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UISystemEvents, EnterExitFollowThePointerAndPressReleaseClickInOrder) {
  UiTestScene scene;
  std::vector<std::string> log;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Image& panel = scene.MakeImage("Panel", canvas.GetObject(), {0, 0}, {400, 400});
  Image& a = scene.MakeImage("A", panel.GetObject(), {0, 0}, {100, 100});
  Image& b = scene.MakeImage("B", panel.GetObject(), {200, 0}, {100, 100});
  // The panel gets a probe too, which shows that enter and exit reach the parents of the graphic
  // that was hit.
  for (Object* o : {&panel.GetObject(), &a.GetObject(), &b.GetObject()}) o->AddComponent<EventProbe>(log);

  scene.Pointer({50, 50}, false);  // over A (and its parent)
  // Enter is told to the child first, then to its parent.
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "Panel.enter"}));
  log.clear();
  scene.Pointer({250, 50}, false);  // A to B: the panel is never left
  // Only objects that are not shared by the old and new hierarchy chains hear anything, and the
  // exit comes before the enter.
  EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.enter"}));
  log.clear();
  scene.Pointer({250, 50}, false);  // no movement, no events
  EXPECT_TRUE(log.empty());
  scene.Pointer({250, 50}, true);
  scene.Pointer({251, 50}, true);  // under the drag threshold
  scene.Pointer({251, 50}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"B.down", "B.up", "B.click"}));
  log.clear();
  scene.Pointer({900, 600}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"B.exit", "Panel.exit"}));
  log.clear();

  // A finger that lifts is removed from the input: release, click and exit all happen.
  scene.Pointer({50, 50}, true, 7);
  // Removing a pressed pointer takes the place of a release frame. The click still counts because
  // the finger was last seen over A, and the exits follow since it is now nowhere.
  scene.ui.GetInput().RemovePointer(7);
  scene.world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "Panel.enter", "A.down", "A.up", "A.click", "A.exit",
                                           "Panel.exit"}));
}

TEST(UISystemEvents, DragStaysWithItsTargetOffTheWidget) {
  UiTestScene scene;
  std::vector<std::string> log;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Image& a = scene.MakeImage("A", canvas.GetObject(), {0, 0}, {100, 100});
  a.GetObject().AddComponent<EventProbe>(log);
  scene.Pointer({50, 50}, true);
  // 30 pixels from the press starts the drag, and the same frame already delivers the first "drag"
  // after "begindrag".
  scene.Pointer({80, 50}, true);   // past the threshold
  scene.Pointer({500, 50}, true);  // off the widget, still its drag
  scene.Pointer({500, 50}, false);
  // Leaving the widget sends "exit" but does not end the drag. On release "up" comes before
  // "enddrag", and no click follows.
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.begindrag", "A.drag", "A.exit", "A.drag",
                                           "A.up", "A.enddrag"}));
}

TEST(UISystemEvents, DestroyedTargetsAreForgottenSafely) {
  UiTestScene scene;
  std::vector<std::string> log;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Image& a = scene.MakeImage("A", canvas.GetObject(), {0, 0}, {100, 100});
  a.GetObject().AddComponent<EventProbe>(log);
  scene.Pointer({50, 50}, true);
  // Destruction is deferred, so the press on A is still remembered when the object disappears.
  // After the next step the reference a must not be used.
  scene.world.Destroy(a.GetObject());
  scene.world.Step(0.02f);  // destroyed at the end of this frame
  scene.Pointer({60, 50}, true);
  scene.Pointer({60, 50}, false);
  scene.Pointer({500, 500}, false);
  // The gone object hears no "up" or "exit", and the later moves must run without touching it.
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down"}));
}

TEST(UISystemToggle, ClickFlipsAndNotifiesOnlyOnChange) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Image& box = scene.MakeImage("GuideToggle", canvas.GetObject(), {0, 0}, {50, 50});
  Object& checkmark = scene.MakeWidget("Checkmark", box.GetObject(), {0, 0}, {50, 50});
  auto& toggle = box.GetObject().AddComponent<Toggle>();
  toggle.SetGraphicPath("Checkmark");
  // Setting the path applies the current state at once: the toggle is off, so the checkmark is
  // hidden before any click.
  EXPECT_FALSE(checkmark.IsActiveSelf());
  std::vector<bool> changes;
  toggle.OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });

  scene.Click({25, 25});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(checkmark.IsActiveSelf());
  toggle.SetIsOn(true);  // no change, no notification
  // Changes the state and the checkmark without telling listeners, so the next click turns the
  // toggle on again.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(checkmark.IsActiveSelf());
  scene.Click({25, 25});
  toggle.SetInteractable(false);
  scene.Click({25, 25});
  // Both entries are true: the first click and the one after the silent switch-off. The
  // switch-off, the redundant SetIsOn and the click on the non-interactable toggle add none.
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
  EXPECT_TRUE(toggle.IsOn());
}

TEST(UISystemToggle, GroupKeepsOneOn) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  auto& group = canvas.GetObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The boxes start at x = 0, 100 and 200 and are 50 wide, so x = 25 hits the first and x = 225
    // the third.
    Image& box = scene.MakeImage("T" + std::to_string(i), canvas.GetObject(), {i * 100.0f, 0}, {50, 50});
    Toggle& t = box.GetObject().AddComponent<Toggle>();
    t.SetGroup(&group);
    // The index is captured by value because the listener outlives the loop variable; log is
    // shared by reference.
    t.OnValueChanged().AddListener(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&t);
  }
  scene.Click({25, 25});
  scene.Click({225, 25});
  scene.Click({225, 25});  // the last one on stays on
  // The old toggle reports its switch-off before the new one reports on, and the repeated click on
  // the third logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_TRUE(toggles[2]->IsOn());
  // With switching off allowed, the same click that was refused above now leaves the group with
  // none on.
  group.SetAllowSwitchOff(true);
  scene.Click({225, 25});
  EXPECT_FALSE(group.AnyTogglesOn());
  // A destroyed group releases its toggles.
  canvas.GetObject().RemoveComponent(group);
  // The toggles outlive the group, so their pointer to it has to be cleared when it is removed.
  EXPECT_EQ(toggles[0]->GetGroup(), nullptr);
}

}  // namespace
}  // namespace Engine
