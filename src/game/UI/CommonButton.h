#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Zavrin {

/// A button that answers the pointer with its tint: lighter while hovered, darker while
/// pressed, and always opaque (a translucent button reads as a disabled one). It fires its
/// click on the press, not on the release. Only the primary button counts. Layouts may name form operations
/// to call on hover and on click
/// ("onHover", "onClick"); they are looked up on the form the button belongs to.
class CommonButton : public Engine::Behaviour,
                     public Engine::PointerEnterHandler,
                     public Engine::PointerExitHandler,
                     public Engine::PointerDownHandler,
                     public Engine::PointerUpHandler {
 public:
  /// Share of white mixed into the Image's colour while hovered.
  static constexpr float OnHoverLighten = 0.22f;
  /// Factor on the Image's red, green and blue while pressed.
  static constexpr float OnClickDarken = 0.78f;
  enum class Look { Normal, Hovered, Pressed };

  std::string_view TypeName() const override { return "CommonButton"; }

  Engine::UiEvent<>& OnHover() { return m_OnHover; }
  Engine::UiEvent<>& OnClick() { return m_OnClick; }
  /// Form operations called after the listeners (empty: none).
  const std::string& GetOnHoverOperation() const { return m_OnHoverOperation; }
  void SetOnHoverOperation(std::string operation) { m_OnHoverOperation = std::move(operation); }
  const std::string& GetOnClickOperation() const { return m_OnClickOperation; }
  void SetOnClickOperation(std::string operation) { m_OnClickOperation = std::move(operation); }

  Engine::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }
  Look GetLook() const { return m_Look; }

  void OnPointerEnter(const Engine::PointerEventData& event) override;
  void OnPointerExit(const Engine::PointerEventData& event) override;
  void OnPointerDown(const Engine::PointerEventData& event) override;
  void OnPointerUp(const Engine::PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  /// Tints the Image from the colour it had when the button woke (nothing without an Image).
  void SetLook(Look look);
  void Invoke(const Engine::UiEvent<>& listeners, const std::string& operation);

  Engine::UiEvent<> m_OnHover;
  Engine::UiEvent<> m_OnClick;
  Engine::CanvasGroup* m_CanvasGroup = nullptr;
  Engine::Image* m_Image = nullptr;
  Engine::Vec4 m_BaseColor{1.0f};
  Look m_Look = Look::Normal;
  std::string m_OnHoverOperation;
  std::string m_OnClickOperation;
};

}  // namespace Zavrin
