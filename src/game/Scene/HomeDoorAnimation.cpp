/*
 * Counts game time and, once per period, moves an index through the texture list and writes that
 * entry into the material. Start finds the renderer on the same object and resets the index and
 * the timer.
 */
#include "game/Scene/HomeDoorAnimation.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Zavrin {

void HomeDoorAnimation::Start() {
  m_MeshRenderer = GetObject().GetComponent<Engine::MeshRenderer>();
  m_CurrentTextureIndex = 0;
  m_Timer = 0.0f;
}

void HomeDoorAnimation::Update() {
  m_Timer += GetWorld().GetTime().deltaTime;
  if (m_Timer < m_ChangeTextureCd) return;
  // Subtracting the period instead of zeroing the timer keeps the average pace: 0.21 s against 0.2
  // carries 0.01 over. After a long frame of 0.5 s the remaining 0.3 flips again on the next
  // frame.
  m_Timer -= m_ChangeTextureCd;
  if (m_Textures.empty()) return;  // nothing to flip to
  // Three textures give 0, 1, 2, 0; the empty check above prevents a modulo by zero.
  m_CurrentTextureIndex = (m_CurrentTextureIndex + 1) % static_cast<int>(m_Textures.size());
  if (m_MeshRenderer == nullptr) return;
  if (Engine::Material* material = m_MeshRenderer->GetMaterial()) {
    material->mainTexture = m_Textures[static_cast<std::size_t>(m_CurrentTextureIndex)];
  }
}

bool HomeDoorAnimation::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"textures", "changeTextureCd"})) return false;
  float cd = 0.0f;
  // A zero period would flip once per frame at best and never catch up; refuse it.
  if (!Rules::ReadFloat(fields, "changeTextureCd", DefaultChangeTextureCd, 1e-3f,
                        std::numeric_limits<float>::max(), cd)) {
    return false;
  }
  auto& door = object.AddComponent<HomeDoorAnimation>();
  door.SetTextures(fields.StringList("textures"));
  door.SetChangeTextureCd(cd);
  Rules::ApplyEnabled(door, fields);
  return true;
}

}  // namespace Zavrin
