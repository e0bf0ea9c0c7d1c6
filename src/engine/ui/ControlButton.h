#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class InputState;

/// A named on-screen button of the control set (attack, up, down, pickup). It is held
/// while a pointer that pressed it stays down, or while the InputState button of the same
/// name is down. Switched off (not activated), it ignores input and a hold in progress
/// ends without a release event; the same happens when it stops being active and enabled
/// (its form closed under a finger), so it never comes back stuck down. Only primary presses
/// count.
class ControlButton : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  std::string_view TypeName() const override { return "ControlButton"; }

  /// The name the game looks it up by; the object's name when not set.
  const std::string& GetName() const;
  void SetName(std::string name) { m_Name = std::move(name); }

  bool IsActivated() const { return m_Activated; }
  void SetActivated(bool activated);
  /// Whether the front end draws it; input is unaffected.
  bool IsVisible() const { return m_Visible; }
  void SetVisible(bool visible) { m_Visible = visible; }

  /// Went down during this frame's input.
  bool GetButtonDown() const { return m_Down; }
  /// Held now.
  bool GetButton() const { return m_Held; }
  /// Went up during this frame's input.
  bool GetButtonUp() const { return m_Up; }

  /// Fired when the button goes down, every frame it is held (the first included), and
  /// when it is released.
  UiEvent<>& OnDown() { return m_OnDown; }
  UiEvent<>& OnPressed() { return m_OnPressed; }
  UiEvent<>& OnUp() { return m_OnUp; }
  /// Fired when a finger or its key presses it while it is switched off (nothing to do yet:
  /// the game may still answer the press, so it does not feel dead).
  UiEvent<>& OnRefused() { return m_OnRefused; }

  /// Names of the form operations a layout binds to the three events ("" none).
  const std::string& GetOnDownOperation() const { return m_OnDownOperation; }
  void SetOnDownOperation(std::string operation) { m_OnDownOperation = std::move(operation); }
  const std::string& GetOnPressedOperation() const { return m_OnPressedOperation; }
  void SetOnPressedOperation(std::string operation) { m_OnPressedOperation = std::move(operation); }
  const std::string& GetOnUpOperation() const { return m_OnUpOperation; }
  void SetOnUpOperation(std::string operation) { m_OnUpOperation = std::move(operation); }

  /// Presses and releases from code (the bot, tests) as a keyboard would.
  void SetHeldByCode(bool held);

  // Driven by the UI system each frame, in this order.
  void BeginFrame();
  void ReadInput(const InputState& input);
  void EndInput();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void OnAdded() override;
  void OnDisable() override { ForgetHold(); }
  void OnDestroy() override;

 private:
  void Refresh();
  void ForgetHold();

  std::string m_Name;
  bool m_Activated = true;
  bool m_Visible = true;
  std::vector<int> m_Pointers;  // pointers holding it
  bool m_KeyHeld = false;
  bool m_KeyHeldWhileOff = false;  // the key was down at the last input while switched off
  bool m_CodeHeld = false;
  bool m_Held = false;
  bool m_Down = false;
  bool m_Up = false;
  UiEvent<> m_OnDown;
  UiEvent<> m_OnPressed;
  UiEvent<> m_OnUp;
  UiEvent<> m_OnRefused;
  std::string m_OnDownOperation;
  std::string m_OnPressedOperation;
  std::string m_OnUpOperation;
};

}  // namespace Engine
