#include "game/Scene/OcclusionHelper.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "game/Scene/OcclusionItem.h"

namespace Zavrin {

void OcclusionHelper::Start() { StartRoutine(Init(m_MaxViewerbleDistance)); }

Engine::Routine OcclusionHelper::Init(float maxViewerbleDistance) {
  m_MeshRenderers.clear();
  for (Engine::MeshRenderer* renderer : GetObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    m_MeshRenderers.emplace_back(renderer);
  }
  // By index: a second Init refills the list while this one waits.
  for (std::size_t i = 0; i < m_MeshRenderers.size(); ++i) {
    // A renderer destroyed since the search is passed over, but still costs its frame.
    if (Engine::MeshRenderer* renderer = m_MeshRenderers[i].Get()) {
      Engine::Object& object = renderer->GetObject();
      auto* item = object.GetComponent<OcclusionItem>();
      if (item == nullptr) item = &object.AddComponent<OcclusionItem>();
      item->SetMaxViewerbleDistance(maxViewerbleDistance);
    }
    co_await Engine::EndOfFrame{};
  }
}

bool OcclusionHelper::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  float distance = 0.0f;
  if (!OcclusionItem::ReadDistanceField(fields, distance)) return false;
  auto& helper = object.AddComponent<OcclusionHelper>();
  helper.SetMaxViewerbleDistance(distance);
  Engine::TemplateFieldRules::ApplyEnabled(helper, fields);
  return true;
}

}  // namespace Zavrin
