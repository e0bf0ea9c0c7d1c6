/*
 * Each late update copies the input state's hint for one named control into the Text on the same
 * object, leaving an equal text untouched.
 */
#include "engine/ui/ControlHint.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void ControlHint::LateUpdate() {
  Text* text = GetObject().GetComponent<Text>();
  const UISystem* ui = GetWorld().FindSystem<UISystem>();
  if (text == nullptr || ui == nullptr) return;
  const std::string_view hint = ui->GetInput().GetControlHint(m_Control);
  if (text->GetText() != hint) text->SetText(hint);
}

}  // namespace Engine
