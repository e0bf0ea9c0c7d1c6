#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Framework {
class UIManager;
}

namespace Zavrin {

/// The UI groups the DRUIForm rows name, on the forms' scaled canvas with the focus frame.
void AddUIGroups(Framework::UIManager& ui);
/// Every form logic class, under the name its layout gives in "logic".
void RegisterUIFormLogics(Framework::UIManager& ui);
/// The UI components that layouts name ("SkinItem", "CommonButton" ...).
void RegisterUIComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
