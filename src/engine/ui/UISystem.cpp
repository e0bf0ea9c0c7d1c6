#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {

void UISystem::FrameworkUpdate(float /*dt*/, float /*realDt*/) { ProcessInput(); }

void UISystem::ApplyScreenSize() {
  const Vec2& size = m_Input.GetScreenSize();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  for (const Transform* root : m_World.RootTransforms()) {
    for (Canvas* canvas : root->GetObject().GetComponentsInChildren<Canvas>(true)) {
      if (canvas->IsRootCanvas()) canvas->SetScreenSize(size);
    }
  }
}

void UISystem::ProcessInput() {
  ApplyScreenSize();
  m_Scene.Collect(m_World);
  for (ControlButton* button : m_Scene.GetButtons()) button->BeginFrame();
  m_Router.Process(m_Input, m_Scene);
  for (ControlButton* button : m_Scene.GetButtons()) {
    if (!button->IsActiveAndEnabled()) continue;
    button->ReadInput(m_Input);
    button->EndInput();
  }
  for (VirtualJoystick* joystick : m_Scene.GetJoysticks()) {
    if (joystick->IsActiveAndEnabled()) joystick->ReadInput(m_Input);
  }
}

void UISystem::Update(float dt) {
  for (VirtualJoystick* joystick : m_Scene.GetJoysticks()) {
    Transform* target = joystick->GetTarget();
    if (!joystick->IsActiveAndEnabled() || target == nullptr) continue;
    if (!m_Scene.IsLive(joystick->GetTargetObject(), joystick->GetTargetInstanceId())) continue;
    if (!target->GetObject().IsActiveInHierarchy()) continue;
    joystick->Drive(*target, dt);
  }
}

std::vector<UiDrawItem> UISystem::CollectDrawItems() const {
  UiScene scene;
  scene.Collect(m_World);
  return scene.GetDrawItems();
}

Graphic* UISystem::Raycast(const Vec2& screenPoint) const {
  UiScene scene;
  scene.Collect(m_World);
  return scene.Raycast(screenPoint);
}

}  // namespace Engine
