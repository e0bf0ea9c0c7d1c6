#include "app/gl/render/DrawBatches.h"

#include <algorithm>
#include <cmath>

#include "app/gl/render/ComposedModels.h"
#include "app/gl/render/PrimitiveMeshes.h"
#include "engine/render/Material.h"

namespace Zavrin::Gl {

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
  if (!PrimitiveMeshes::IsPrimitive(meshName)) {
    if (const ComposedModel* composed = ComposedModels::Find(meshName); composed != nullptr) {
      AddModel(*composed, material, model, viewDistance);
      return;
    }
  }
  Push(KeyOf(meshName, material), InstanceOf(material, model), viewDistance);
}

void DrawBatches::AddModel(const ComposedModel& composed, const Engine::Material* material,
                           const Engine::Mat4& model, float viewDistance) {
  const InstanceData skin = InstanceOf(material, model);
  BatchKey textured = KeyOf("box", material);
  BatchKey plain = textured;
  plain.texture.clear();
  for (const ModelPart& part : composed.parts) {
    const bool showsTexture = part.colour.Textured();
    BatchKey& key = showsTexture ? textured : plain;
    key.mesh.assign(part.mesh);
    InstanceData instance;
    instance.model = model * part.local;
    instance.color = part.colour.Apply(skin.color);
    if (showsTexture) instance.uvTransform = skin.uvTransform;
    Push(key, instance, viewDistance);
  }
}

void DrawBatches::SetView(const Engine::Mat4& viewProjection, float pixelsPerUnit) {
  m_ViewProjection = viewProjection;
  m_PixelsPerUnit = pixelsPerUnit;
}

std::string_view DrawBatches::Detailed(std::string_view mesh, const Engine::Mat4& model) const {
  if (m_PixelsPerUnit <= 0.0f || (mesh != "sphere" && mesh != "capsule")) return mesh;
  // Both shapes round off with radius 0.5; a stretched one is judged by its widest axis.
  const float radius = 0.5f * std::sqrt(std::max({glm::dot(Engine::Vec3(model[0]), Engine::Vec3(model[0])),
                                                  glm::dot(Engine::Vec3(model[1]), Engine::Vec3(model[1])),
                                                  glm::dot(Engine::Vec3(model[2]), Engine::Vec3(model[2]))}));
  // Clip w is the depth in front of a perspective camera and 1 for an orthographic one.
  const float depth = (m_ViewProjection * model[3]).w;
  // Around or behind the eye the size means nothing: full detail.
  if (depth <= 1e-3f) return mesh;
  return PrimitiveMeshes::ForScreenRadius(mesh, radius * m_PixelsPerUnit / depth);
}

void DrawBatches::Push(const BatchKey& given, const InstanceData& instance, float viewDistance) {
  const BatchKey* chosen = &given;
  if (const std::string_view mesh = Detailed(given.mesh, instance.model); mesh != given.mesh) {
    m_Coarser.mesh.assign(mesh);
    m_Coarser.texture = given.texture;
    m_Coarser.transparent = given.transparent;
    chosen = &m_Coarser;
  }
  const BatchKey& key = *chosen;
  ++m_Count;
  if (key.transparent) {
    m_Transparent.push_back({key, instance, viewDistance});
    return;
  }
  // Neighbours often share a key (the parts of a model come grouped by mesh).
  if (m_LastOpaque < m_Opaque.size() && m_Opaque[m_LastOpaque].key == key) {
    m_Opaque[m_LastOpaque].instances.push_back(instance);
    return;
  }
  // A camera sees a few dozen keys at most; a linear search beats hashing the strings.
  for (std::size_t i = 0; i < m_Opaque.size(); ++i) {
    if (m_Opaque[i].key == key) {
      m_Opaque[i].instances.push_back(instance);
      m_LastOpaque = i;
      return;
    }
  }
  m_LastOpaque = m_Opaque.size();
  m_Opaque.push_back({key, {instance}});
}

std::vector<DrawBatch> DrawBatches::Finish() {
  std::vector<DrawBatch> batches = std::move(m_Opaque);
  std::stable_sort(m_Transparent.begin(), m_Transparent.end(),
                   [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
  for (Transparent& t : m_Transparent) {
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
  m_LastOpaque = 0;
}

}  // namespace Zavrin::Gl
