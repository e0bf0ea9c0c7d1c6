#pragma once

#include <string>
#include <string_view>

#include "engine/core/ObjectRef.h"
#include "game/Platform/SimulatedAdScreen.h"

namespace Engine {
class Image;
class Text;
class World;
}  // namespace Engine

namespace Framework {
class LocalizationManager;
}

namespace MyGameNameSpace {

/// Draws what the simulated native layer has on the screen with the engine's UI, so the
/// window shows it with the same renderer as the forms and a headless run builds the same
/// objects: a canvas of its own above every form, a full-screen panel and a line of text
/// with the seconds left, in the display language (the forms' dictionary's "Ad.Video" and
/// "Ad.Interstitial", the seconds as {0}). Its panel takes every pointer while it shows (no click reaches the
/// forms beneath, as on a phone), and nothing of the game reads it. The canvas is made when
/// something is shown and destroyed when that closes.
class SimulatedAdOverlay {
 public:
  /// Above every form group (a group sorts at 10000 × its depth, a form within it by 100s).
  static constexpr int SortingOrder = 1'000'000;
  static constexpr const char* RootName = "Simulated Ad Overlay";
  static constexpr const char* VideoTextKey = "Ad.Video";
  static constexpr const char* InterstitialTextKey = "Ad.Interstitial";

  /// `texts` is read while something is shown, so it must outlive every Show.
  SimulatedAdOverlay(Engine::World& world, const Framework::LocalizationManager& texts)
      : m_World(world), m_Texts(texts) {}
  ~SimulatedAdOverlay();
  SimulatedAdOverlay(const SimulatedAdOverlay&) = delete;
  SimulatedAdOverlay& operator=(const SimulatedAdOverlay&) = delete;

  /// Builds, updates or closes the overlay to match `screen`.
  void Show(const SimulatedAdScreen& screen);

  /// The overlay's root object while it is shown, else nullptr.
  Engine::Object* Root() const { return m_Root.Get(); }
  bool IsShown() const { return Root() != nullptr; }
  /// The text on the overlay now (empty when closed).
  std::string_view Message() const;

 private:
  void Build();
  void Close();
  void SetMessage(const SimulatedAdScreen& screen);

  Engine::World& m_World;
  const Framework::LocalizationManager& m_Texts;
  Engine::ObjectRef m_Root;
  Engine::Image* m_Panel = nullptr;  // owned by the root's subtree, used only while it lives
  Engine::Text* m_Text = nullptr;
  SimulatedAdScreen::Kind m_Kind = SimulatedAdScreen::Kind::None;
  int m_SecondsShown = -1;
  std::string m_Message;
};

}  // namespace MyGameNameSpace
