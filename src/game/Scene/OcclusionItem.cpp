/*
 * Shows or hides a mesh renderer by its horizontal distance from the player's published position.
 * Start looks the renderer up once, and Update then measures afresh on each call and switches it.
 * AddFromTemplate validates the fields through ReadDistanceField before it adds anything, so
 * refused fields leave the object unchanged.
 */
#include "game/Scene/OcclusionItem.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "game/Entity/BornPointUtility.h"

namespace Zavrin {

void OcclusionItem::Start() { m_MeshRenderer = GetObject().GetComponent<Engine::MeshRenderer>(); }

void OcclusionItem::Update() {
  const Engine::Vec3 position = GetTransform().GetPosition();
  const Engine::Vec3 player = BornPointUtility::PlayerPosition();
  // Taking this object's own y cancels height: from (0, 5, 0) to a player at (30, 200, 40) the
  // distance is 50, so a limit of 80 keeps it drawn.
  m_TargetPos = Engine::Vec3(player.x, position.y, player.z);
  if (m_MeshRenderer == nullptr) return;
  const bool visible = glm::distance(position, m_TargetPos) <= m_MaxViewerbleDistance;
  // Any other code's change to the enabled flag lasts only until the next update.
  if (m_MeshRenderer->IsEnabled() != visible) m_MeshRenderer->SetEnabled(visible);
}

bool OcclusionItem::ReadDistanceField(const Engine::FieldReader& fields, float& distance) {
  namespace Rules = Engine::TemplateFieldRules;
  return Rules::CheckKnown(fields, {"maxViewerbleDistance"}) &&
         Rules::ReadFloat(fields, "maxViewerbleDistance", DefaultMaxViewerbleDistance, 0.0f,
                          std::numeric_limits<float>::max(), distance);
}

bool OcclusionItem::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  float distance = 0.0f;
  if (!ReadDistanceField(fields, distance)) return false;
  auto& item = object.AddComponent<OcclusionItem>();
  item.SetMaxViewerbleDistance(distance);
  Engine::TemplateFieldRules::ApplyEnabled(item, fields);
  return true;
}

}  // namespace Zavrin
