#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {

void UISystem::FrameworkUpdate(float /*dt*/, float /*realDt*/) { ProcessInput(); }

void UISystem::ProcessInput() {
  m_Scene.Collect(m_World);
  m_Buttons.ForEach([](ControlButton& button, std::size_t) { button.BeginFrame(); });
  m_Router.Process(m_Input, m_Scene);
  // A listener may remove a button (or its neighbours); the list skips removed ones.
  m_Buttons.ForEach([this](ControlButton& button, std::size_t slot) {
    if (!button.IsActiveAndEnabled()) return;
    button.ReadInput(m_Input);
    if (m_Buttons.IsLive(slot)) button.EndInput();
  });
  m_Joysticks.ForEach([this](VirtualJoystick& joystick, std::size_t) {
    if (joystick.IsActiveAndEnabled()) joystick.ReadInput(m_Input);
  });
  m_Navigator.Process(m_World, m_Input, m_Scene);
}

void UISystem::Update(float dt) {
  m_Joysticks.ForEach([this, dt](VirtualJoystick& joystick, std::size_t) {
    Transform* target = joystick.GetTarget();
    if (!joystick.IsActiveAndEnabled() || target == nullptr) return;
    // The snapshot knows whether the target object is still the one bound; never touch it otherwise.
    if (!m_Scene.IsLive(joystick.GetTargetObject(), joystick.GetTargetInstanceId())) return;
    if (!target->GetObject().IsActiveInHierarchy()) return;
    joystick.Drive(*target, dt);
  });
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
