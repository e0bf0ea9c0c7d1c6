/*
 * Turns a held pointer or named input axes into two axis values, and those into rotation and
 * movement of a transform. OnPointerDown stores the pointer id that OnDrag and OnPointerUp compare
 * with, so a second finger can neither steer nor release the stick. While an id is stored,
 * ReadInput leaves the axes alone. Drive reads the axes without clearing them, so a still finger
 * keeps driving.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void VirtualJoystick::OnAdded() {
  if (GetObject().GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
  GetWorld().GetSystem<UISystem>().Add(*this);
}

void VirtualJoystick::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<UISystem>()) system->Remove(*this);
}

const std::string& VirtualJoystick::GetName() const {
  return m_Name.empty() ? GetObject().GetName() : m_Name;
}

void VirtualJoystick::SetRadius(float radius) {
  // The negated comparison also rejects NaN; Follow divides by this radius.
  if (!(radius > 0.0f)) {
    Log(LogLevel::Warning, "Joystick radius must be positive; keeping the previous one.");
    return;
  }
  m_Radius = radius;
}

void VirtualJoystick::SetActivated(bool activated) {
  m_Activated = activated;
  if (!activated) Release();
}

void VirtualJoystick::SetAxes(float horizontal, float vertical) {
  if (!m_Activated) return;
  HorizontalAxis.SetValue(horizontal);
  VerticalAxis.SetValue(vertical);
}

void VirtualJoystick::SetTarget(Transform* target) {
  m_Target = target;
  // Object and id are copied while the target is alive, so later checks need not dereference a
  // pointer that may be stale.
  m_TargetObject = target != nullptr ? &target->GetObject() : nullptr;
  m_TargetId = target != nullptr ? target->GetObject().GetInstanceId() : 0;
}

void VirtualJoystick::ReadInput(const InputState& input) {
  if (!m_Activated || IsHeld()) return;
  for (JoystickAxis* axis : {&HorizontalAxis, &VerticalAxis}) {
    if (!axis->inputName.empty() && input.HasAxis(axis->inputName))
      axis->SetValue(input.GetAxis(axis->inputName));
  }
}

void VirtualJoystick::Drive(Transform& target, float dt) {
  if (!m_Activated || dt <= 0.0f) return;
  const float yaw = HorizontalAxis.GetValue() * HorizontalAxis.speed * dt;
  if (yaw != 0.0f) target.Rotate(Vec3(0.0f, yaw, 0.0f), Space::World);
  const float distance = VerticalAxis.GetValue() * VerticalAxis.speed * dt;
  if (distance == 0.0f) return;
  // Forward is read after the turn, so the step follows this frame's new heading.
  const Vec3 delta = target.Forward() * distance;
  if (auto* controller = target.GetObject().GetComponent<CharacterController>()) {
    controller->Move(delta);
  } else {
    target.SetPosition(target.GetPosition() + delta);
  }
}

void VirtualJoystick::Follow(const PointerEventData& event) {
  const auto* rect = GetObject().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const RectTransform::Frame frame = rect->GetWorldFrame();
  const float pixelsPerUnit = rect->GetCanvasScaleFactor() * frame.scale.x;
  if (!(pixelsPerUnit > 0.0f)) return;
  const Vec2 center = frame.rect.Center() * rect->GetCanvasScaleFactor();
  // With radius 100 and 2 pixels per unit, a pointer 100 pixels right of the centre gives 100 /
  // 200 = 0.5. At 300 pixels the 1.5 is cut to length 1, keeping its direction.
  Vec2 offset = (event.position - center) / (m_Radius * pixelsPerUnit);
  const float length = glm::length(offset);
  if (length > 1.0f) offset /= length;
  HorizontalAxis.SetValue(offset.x);
  VerticalAxis.SetValue(offset.y);
}

void VirtualJoystick::Release() {
  m_PointerId.reset();
  HorizontalAxis.SetValue(0.0f);
  VerticalAxis.SetValue(0.0f);
}

void VirtualJoystick::OnPointerDown(const PointerEventData& event) {
  if (!m_Activated || IsHeld() || !event.IsPrimary() || !CanvasGroup::Evaluate(GetObject()).interactable)
    return;
  m_PointerId = event.pointerId;
  // The press itself deflects the stick, without waiting for a drag.
  Follow(event);
}

void VirtualJoystick::OnDrag(const PointerEventData& event) {
  // An empty m_PointerId equals no id, so drags after a release do nothing.
  if (event.pointerId == m_PointerId) Follow(event);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& event) {
  if (event.pointerId == m_PointerId) Release();
}

}  // namespace Engine
