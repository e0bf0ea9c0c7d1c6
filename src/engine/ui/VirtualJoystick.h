#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/JoystickAxis.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace Engine {

class InputState;

/// An on-screen stick. A primary press inside its rectangle takes hold of it; the pointer's
/// offset from the rectangle's centre, divided by the radius and clamped to the unit circle,
/// gives the horizontal and vertical axes; releasing returns them to 0, and so does the stick
/// going inactive or disabled under a finger. Keyboards, the bot and tests set the axes
/// directly. Every frame of game time the stick turns its target about the world up axis by
/// horizontal × speed × dt degrees and moves it along its forward by vertical × speed × dt:
/// through the target's CharacterController when it has one (so it slides along buildings,
/// and a disabled controller holds it still), else by setting its position. Adding a stick
/// adds a RectTransform when there is none.
class VirtualJoystick : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public DragHandler {
 public:
  std::string_view TypeName() const override { return "VirtualJoystick"; }

  /// Turning: positive values turn right.
  JoystickAxis HorizontalAxis;
  /// Moving: positive values move forward.
  JoystickAxis VerticalAxis;

  /// The name the game looks it up by; the object's name when not set.
  const std::string& GetName() const;
  void SetName(std::string name) { m_Name = std::move(name); }

  /// Reach of the stick in canvas units from the centre of its rectangle.
  float GetRadius() const { return m_Radius; }
  void SetRadius(float radius);

  /// A deactivated stick ignores input, reports 0 and moves nothing.
  bool IsActivated() const { return m_Activated; }
  void SetActivated(bool activated);
  /// Whether the front end draws it; input is unaffected.
  bool IsVisible() const { return m_Visible; }
  void SetVisible(bool visible) { m_Visible = visible; }

  /// Both axes at once, each clamped to -1..1 (a pointer hold overrides them).
  void SetAxes(float horizontal, float vertical);
  Vec2 GetAxes() const { return {HorizontalAxis.GetValue(), VerticalAxis.GetValue()}; }
  /// Offset of the thumb from the centre in canvas units, for drawing.
  Vec2 GetThumbOffset() const { return GetAxes() * m_Radius; }
  bool IsHeld() const { return m_PointerId.has_value(); }

  /// The transform turned and moved (nullptr: none). It must outlive the binding or be
  /// unbound; a destroyed or inactive target is simply not driven.
  void SetTarget(Transform* target);
  /// Possibly stale: check the object with GetTargetInstanceId before touching the target.
  Transform* GetTarget() const { return m_Target; }
  Object* GetTargetObject() const { return m_TargetObject; }
  std::uint64_t GetTargetInstanceId() const { return m_TargetId; }

  /// Keyboard axes of the InputState take over while no pointer holds the stick.
  void ReadInput(const InputState& input);
  /// One frame of driving `target` (already checked alive) over `dt` game seconds.
  void Drive(Transform& target, float dt);

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 protected:
  void OnAdded() override;
  void OnDisable() override { Release(); }
  void OnDestroy() override;

 private:
  void Follow(const PointerEventData& event);
  void Release();

  std::string m_Name;
  float m_Radius = 100.0f;
  bool m_Activated = true;
  bool m_Visible = true;
  std::optional<int> m_PointerId;  // the pointer holding the stick
  Transform* m_Target = nullptr;
  Object* m_TargetObject = nullptr;
  std::uint64_t m_TargetId = 0;
};

}  // namespace Engine
