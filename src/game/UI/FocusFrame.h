#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Zavrin {

/// Draws where the keyboard and pad focus of the menus is (Engine::UiNavigator): a bright
/// frame around the focused control, over every form, while the focus is shown. Lives on the
/// forms' root canvas.
class FocusFrame : public Engine::Behaviour {
 public:
  /// Canvas units between the control's edge and the frame, and the frame's thickness.
  static constexpr float Gap = 5.0f;
  static constexpr float Thickness = 4.0f;
  /// Above every UI group (each takes 10000 sorting steps).
  static constexpr int SortingOrder = 100000;

  std::string_view TypeName() const override { return "FocusFrame"; }

  /// The frame's object (nullptr before Awake); shown only while there is a focus to show.
  Engine::Object* GetFrame() const { return m_Frame; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Engine::Object* m_Frame = nullptr;
  Engine::RectTransform* m_FrameRect = nullptr;
};

}  // namespace Zavrin
