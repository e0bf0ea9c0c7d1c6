#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Writes "<name>.<event>" for enter, exit, down and up, with "(2)" for a secondary press.
class Probe : public Component,
              public PointerEnterHandler,
              public PointerExitHandler,
              public PointerDownHandler,
              public PointerUpHandler {
 public:
  explicit Probe(std::vector<std::string>& log) : m_Log(log) {}
  void OnPointerEnter(const PointerEventData& e) override { Write("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Write("exit", e); }
  void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Write("up", e); }

 private:
  void Write(const char* event, const PointerEventData& e) {
    m_Log.push_back(GetObject().GetName() + "." + event + (e.IsPrimary() ? "" : "(2)"));
  }
  std::vector<std::string>& m_Log;
};

// Two canvases overlapping at (150, 150): a HUD and a popup, each widget with a probe and a
// button counting its clicks.
class PointerRouting : public ::testing::Test {
 protected:
  PointerRouting() {
    popup = &scene.MakeCanvas("Popup", 10);  // made first, sorted above
    hud = &scene.MakeCanvas("Hud", 0);
    hudButton = &Widget("HudButton", hud->GetObject(), {0, 0}, {400, 400}, hudClicks);
    popupButton = &Widget("PopupButton", popup->GetObject(), {100, 100}, {200, 200}, popupClicks);
  }
  Button& Widget(const std::string& name, Object& parent, Vec2 min, Vec2 size, int& clicks) {
    Image& image = scene.MakeImage(name, parent, min, size);
    image.GetObject().AddComponent<Probe>(log);
    auto& button = image.GetObject().AddComponent<Button>();
    button.OnClick().AddListener([&clicks] { ++clicks; });
    return button;
  }
  void Press(Vec2 at, PointerButton button = PointerButton::Primary) {
    scene.ui.GetInput().SetPointer(0, at, true, button);
    scene.world.Step(0.02f);
    scene.ui.GetInput().SetPointer(0, at, false, button);
    scene.world.Step(0.02f);
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  UiTestScene scene;
  std::vector<std::string> log;
  Canvas* popup = nullptr;
  Canvas* hud = nullptr;
  Button* hudButton = nullptr;
  Button* popupButton = nullptr;
  int hudClicks = 0;
  int popupClicks = 0;
};

TEST_F(PointerRouting, HigherSortingOrderIsOnTopForEveryEvent) {
  Press({150, 150});
  scene.Pointer({600, 600}, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"PopupButton.enter", "PopupButton.down", "PopupButton.up",
                                              "PopupButton.exit"}));
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(hudClicks, 0);

  // Outside the popup the HUD is hit.
  Press({50, 50});
  EXPECT_EQ(hudClicks, 1);
  Take();

  // Sorted below the HUD, the popup is covered where they overlap.
  popup->SetSortingOrder(-5);
  scene.Pointer({600, 600}, false);
  Take();
  Press({150, 150});
  EXPECT_EQ(Take(), (std::vector<std::string>{"HudButton.enter", "HudButton.down", "HudButton.up"}));
  EXPECT_EQ(hudClicks, 2);
  EXPECT_EQ(popupClicks, 1);
}

TEST_F(PointerRouting, AnOverlayCatchesTouchesOnlyAsARaycastTarget) {
  // A cooldown overlay drawn over the popup's button (a later sibling): while it catches
  // touches the button below is dead.
  Image& overlay = scene.MakeImage("Cooldown", popup->GetObject(), {100, 100}, {200, 200});
  Press({150, 150});
  EXPECT_EQ(popupClicks, 0);
  EXPECT_EQ(hudClicks, 0);
  EXPECT_TRUE(Take().empty());

  overlay.SetRaycastTarget(false);
  Press({150, 150});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"PopupButton.enter", "PopupButton.down", "PopupButton.up"}));

  // A child graphic is part of its parent widget: a press on it reaches the parent's button.
  scene.MakeImage("Icon", popupButton->GetObject(), {10, 10}, {20, 20});
  Press({120, 120});
  EXPECT_EQ(popupClicks, 2);
  Take();
  scene.Pointer({150, 150}, false);
  Take();

  // With the popup's own graphic no target either, the pointer goes through to the HUD.
  popupButton->GetObject().GetComponent<Image>()->SetRaycastTarget(false);
  Press({150, 150});
  EXPECT_EQ(popupClicks, 2);
  EXPECT_EQ(hudClicks, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"PopupButton.exit", "HudButton.enter", "HudButton.down",
                                              "HudButton.up"}));
}

TEST_F(PointerRouting, CanvasGroupsBlockByFlagsNotByAlpha) {
  auto& group = popup->GetObject().AddComponent<CanvasGroup>();

  // Faded out but still blocking: a closing form keeps taking its clicks until it is gone.
  group.SetAlpha(0.0f);
  Press({150, 150});
  EXPECT_EQ(popupClicks, 1);

  // Not interactable: the pointer still lands on it (and the HUD below is shielded), but its
  // button does not click.
  group.SetAlpha(1.0f);
  group.SetInteractable(false);
  Take();
  Press({150, 150});
  EXPECT_EQ(Take(), (std::vector<std::string>{"PopupButton.down", "PopupButton.up"}));
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(hudClicks, 0);
  EXPECT_FALSE(popupButton->Click());

  // Not blocking raycasts: the HUD below takes the press.
  group.SetInteractable(true);
  group.SetBlocksRaycasts(false);
  Press({150, 150});
  EXPECT_EQ(hudClicks, 1);
  EXPECT_EQ(popupClicks, 1);

  // A child group that ignores its parents is interactable again, but cannot undo the
  // parent's raycast block for the pointer... it restores both for its own subtree.
  group.SetBlocksRaycasts(true);
  group.SetInteractable(false);
  auto& inner = popupButton->GetObject().AddComponent<CanvasGroup>();
  inner.SetIgnoreParentGroups(true);
  Press({150, 150});
  EXPECT_EQ(popupClicks, 2);
}

TEST_F(PointerRouting, WidgetsAnswerThePrimaryButtonOnly) {
  Image& box = scene.MakeImage("Toggle", hud->GetObject(), {500, 0}, {50, 50});
  box.GetObject().AddComponent<Probe>(log);
  auto& toggle = box.GetObject().AddComponent<Toggle>();

  Press({150, 150}, PointerButton::Secondary);
  Press({525, 25}, PointerButton::Secondary);
  EXPECT_EQ(popupClicks, 0);
  EXPECT_FALSE(toggle.IsOn());
  // Handlers still hear the press and can tell which button it was.
  EXPECT_EQ(Take(), (std::vector<std::string>{"PopupButton.enter(2)", "PopupButton.down(2)",
                                              "PopupButton.up(2)", "PopupButton.exit(2)", "Toggle.enter(2)",
                                              "Toggle.down(2)", "Toggle.up(2)"}));
  Press({525, 25});
  EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace Engine
