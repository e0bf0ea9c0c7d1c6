/*
 * Adds a small step to the texture offset of one material every frame. Start keeps the renderer,
 * while the material is resolved again on each update before it is written, so the stored pointer
 * is refreshed rather than relied on.
 */
#include "game/Scene/MainTextureOffset.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Zavrin {

void MainTextureOffset::Start() {
  m_Renderer = GetObject().GetComponent<Engine::Renderer>();
  m_Target = Resolve();
}

Engine::Material* MainTextureOffset::Resolve() {
  // A negative index has to stop here, because the cast to an unsigned type would turn -1 into a
  // huge index.
  if (m_Renderer == nullptr || m_MaterialIndex < 0) return nullptr;
  // The renderer's own copy; asked every frame because a look change may replace the materials,
  // which ends the old copy's life.
  return m_Renderer->GetMaterialAt(static_cast<std::size_t>(m_MaterialIndex));
}

void MainTextureOffset::Update() {
  m_Target = Resolve();
  if (m_Target == nullptr) return;
  // The step adds to whatever offset the material already has: speed 0.1 over a frame of 0.02 s
  // moves both axes by 0.002. A negative speed scrolls the other way.
  m_Target->mainTextureOffset += Engine::Vec2(1.0f, 1.0f) * (m_MoveSpeed * GetWorld().GetTime().deltaTime);
}

bool MainTextureOffset::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"moveSpeed", "materialIndex"})) return false;
  constexpr float Open = std::numeric_limits<float>::max();
  float speed = 0.0f;
  int index = 0;
  if (!Rules::ReadFloat(fields, "moveSpeed", DefaultMoveSpeed, -Open, Open, speed) ||
      !Rules::ReadInt(fields, "materialIndex", 0, 0, std::numeric_limits<int>::max(), index)) {
    return false;
  }
  auto& scroll = object.AddComponent<MainTextureOffset>();
  scroll.SetMoveSpeed(speed);
  scroll.SetMaterialIndex(index);
  Rules::ApplyEnabled(scroll, fields);
  return true;
}

}  // namespace Zavrin
