#include "game/Platform/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/Base/UICanvasScaler.h"

namespace MyGameNameSpace {

namespace {

// A video hides the game; an interstitial lets it show through.
const Engine::Vec4 VideoPanelColour(0.02f, 0.04f, 0.07f, 0.94f);
const Engine::Vec4 InterstitialPanelColour(0.05f, 0.03f, 0.10f, 0.78f);
const Engine::Vec4 TextColour(0.92f, 0.96f, 1.0f, 1.0f);
constexpr int FontSize = 44;

Engine::Object& Widget(Engine::World& world, const char* name, Engine::Object& parent) {
  Engine::Object& object = world.CreateObject(name, &parent);
  object.AddComponent<Engine::RectTransform>().StretchOverParent();
  return object;
}

}  // namespace

// Destroys the canvas through m_World, so the world must outlive the overlay.
SimulatedAdOverlay::~SimulatedAdOverlay() { Close(); }

// The view points into m_Message and is good only until the next Show that changes or closes the
// overlay.
std::string_view SimulatedAdOverlay::Message() const { return IsShown() ? m_Message : std::string_view(); }

void SimulatedAdOverlay::Show(const SimulatedAdScreen& screen) {
  if (!screen.Shown()) {
    Close();
    return;
  }
  if (!IsShown()) Build();
  if (screen.kind != m_Kind) {
    m_Kind = screen.kind;
    // Forces new text even when the seconds match: going from a video with 2 seconds left to an
    // interstitial with 2 would otherwise keep the video's wording.
    m_SecondsShown = -1;
    m_Panel->SetColor(m_Kind == SimulatedAdScreen::Kind::RewardedVideo ? VideoPanelColour
                                                                       : InterstitialPanelColour);
  }
  SetMessage(screen);
}

void SimulatedAdOverlay::Build() {
  Engine::Object& root = m_World.CreateObject(RootName);
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.SetSortingOrder(SortingOrder);
  // Scaled as the forms are, but over the whole screen: a video covers the notch too.
  Zavrin::ApplyUICanvasScaler(canvas, false);

  // The panel takes every pointer, as a phone's full-screen advertisement takes every touch:
  // nothing beneath it can be clicked while it shows.
  m_Panel = &Widget(m_World, "Panel", root).AddComponent<Engine::Image>();

  m_Text = &Widget(m_World, "Text", root).AddComponent<Engine::Text>();
  m_Text->SetRaycastTarget(false);
  m_Text->SetColor(TextColour);
  m_Text->SetFontSize(FontSize);
  m_Text->SetAlignment(Engine::Text::Alignment::MiddleCenter);

  m_Root = Engine::ObjectRef(&root);
  m_Kind = SimulatedAdScreen::Kind::None;
  m_SecondsShown = -1;
}

// Can be called with nothing open. The widget pointers are cleared because their objects go with
// the root.
void SimulatedAdOverlay::Close() {
  if (Engine::Object* root = m_Root.Get()) m_World.Destroy(*root);
  m_Root.Reset();
  m_Panel = nullptr;
  m_Text = nullptr;
  m_Kind = SimulatedAdScreen::Kind::None;
  m_SecondsShown = -1;
  m_Message.clear();
}

void SimulatedAdOverlay::SetMessage(const SimulatedAdScreen& screen) {
  // Whole seconds, rounded up: "1" until the very end, as a countdown reads.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, screen.secondsLeft)));
  if (seconds == m_SecondsShown) return;
  m_SecondsShown = seconds;
  const bool video = screen.kind == SimulatedAdScreen::Kind::RewardedVideo;
  m_Message = m_Texts.GetString(video ? VideoTextKey : InterstitialTextKey, seconds);
  m_Text->SetText(m_Message);
}

}  // namespace MyGameNameSpace
