/*
 * Gathers a view's draws into instanced batches. Add groups opaque draws by key at once and sets
 * transparent ones aside with their distance; Finish returns the opaque batches followed by the
 * transparent ones from far to near, and leaves the object empty for the next round.
 */
#include "app/desktop/render/DrawBatches.h"

#include <algorithm>

#include "app/desktop/render/PrimitiveMeshes.h"
#include "engine/render/Material.h"

namespace Zavrin::Desktop {

// Uses the resolved mesh name, so names that resolve to one mesh share a batch. Colour and UV
// transform are left out because they travel per instance.
BatchKey DrawBatches::KeyOf(std::string_view meshName, const Engine::Material* material) {
  BatchKey key;
  key.mesh = std::string(PrimitiveMeshes::Resolve(meshName));
  if (material != nullptr) {
    key.texture = material->mainTexture;
    key.transparent = material->IsTransparent();
  }
  return key;
}

InstanceData DrawBatches::InstanceOf(const Engine::Material* material, const Engine::Mat4& model) {
  InstanceData instance;
  instance.model = model;
  if (material != nullptr) {
    instance.color = material->color;
    instance.uvTransform = Engine::Vec4(material->mainTextureOffset, material->mainTextureScale);
  }
  return instance;
}

void DrawBatches::Add(std::string_view meshName, const Engine::Material* material, const Engine::Mat4& model,
                      float viewDistance) {
  BatchKey key = KeyOf(meshName, material);
  InstanceData instance = InstanceOf(material, model);
  ++m_Count;
  if (key.transparent) {
    m_Transparent.push_back({std::move(key), instance, viewDistance});
    return;
  }
  // A camera sees a few dozen keys at most; a linear search beats hashing the strings.
  for (DrawBatch& batch : m_Opaque) {
    if (batch.key == key) {
      batch.instances.push_back(instance);
      return;
    }
  }
  m_Opaque.push_back({std::move(key), {instance}});
}

std::vector<DrawBatch> DrawBatches::Finish() {
  std::vector<DrawBatch> batches = std::move(m_Opaque);
  // Blending needs far surfaces drawn first; the stable sort keeps draws at equal distance in the
  // order they were added.
  std::stable_sort(m_Transparent.begin(), m_Transparent.end(),
                   [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
  for (Transparent& t : m_Transparent) {
    // Only neighbours are merged, to keep the depth order: keys A, B, A at distances 9, 7, 5 make
    // three batches.
    if (!batches.empty() && batches.back().key == t.key) {
      batches.back().instances.push_back(t.instance);
    } else {
      batches.push_back({std::move(t.key), {t.instance}});
    }
  }
  Clear();
  return batches;
}

void DrawBatches::Clear() {
  m_Opaque.clear();
  m_Transparent.clear();
  m_Count = 0;
}

}  // namespace Zavrin::Desktop
