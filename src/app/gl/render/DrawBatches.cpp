/*
 * Sorts a camera's renderers into instanced draw batches. Add resolves a name to one primitive or
 * to the parts of a composed model, and each piece goes through Push, which picks its mesh detail,
 * settles its key and files it as opaque or transparent. Finish orders both groups, joins them
 * into one list and empties the object for the next round. The view is read while instances are
 * added, so SetView has to come before the first Add; a later call leaves the pieces already filed
 * as they are.
 */
#include "app/gl/render/DrawBatches.h"

#include <algorithm>
#include <cmath>

#include "app/gl/render/ComposedModels.h"
#include "app/gl/render/PrimitiveMeshes.h"
#include "engine/render/Material.h"

namespace Zavrin::Gl {

namespace {

/// The longest of the model matrix's axes: how much it scales at most.
float LargestScale(const Engine::Mat4& model) {
  // The lengths are compared squared and the root is taken once: axes of length 3, 1 and 2 give
  // sqrt(9) = 3. The translation column plays no part.
  return std::sqrt(std::max({glm::dot(Engine::Vec3(model[0]), Engine::Vec3(model[0])),
                             glm::dot(Engine::Vec3(model[1]), Engine::Vec3(model[1])),
                             glm::dot(Engine::Vec3(model[2]), Engine::Vec3(model[2]))}));
}

}  // namespace

// Without a material the key stays untextured and opaque. `wide` is left false here, since it
// depends on the instance's size, which only Push knows.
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

// Primitive names are tried first, so a composed model of the same name would never be reached. A
// name that is neither goes on to KeyOf, and Resolve decides its mesh.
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
  // "box" is only a placeholder: the loop sets the mesh for each part, and just the texture and
  // transparency are wanted from this call. The three keys live outside the loop so that their
  // strings can reuse storage from part to part.
  BatchKey textured = KeyOf("box", material);
  BatchKey plain = textured;
  plain.texture.clear();
  BatchKey decal = plain;
  for (const ModelPart& part : DrawsFar(composed, model) ? composed.farParts : composed.parts) {
    const bool showsTexture = part.colour.Textured();
    // A decal wins over the skin's texture, even on a part whose colour rule would show it.
    BatchKey& key = !part.decal.empty() ? decal : showsTexture ? textured : plain;
    key.mesh.assign(part.mesh);
    InstanceData instance;
    instance.model = model * part.local;
    instance.color = part.colour.Apply(skin.color);
    if (!part.decal.empty()) {
      key.texture.assign(part.decal);
      instance.uvTransform = part.uvTransform;
    } else if (showsTexture) {
      instance.uvTransform = skin.uvTransform;
    }
    Push(key, instance, viewDistance);
  }
}

// Worked example, in perspective: farDetail 0.01 at scale 2 with 1000 pixels per unit and the
// bounds' nearest point 10 away spans 0.01 * 2 * 1000 / 10 = 2 pixels, under the limit of 3, so
// the far parts are drawn.
bool DrawBatches::DrawsFar(const ComposedModel& composed, const Engine::Mat4& model) const {
  if (!m_HasView || composed.farParts.empty()) return false;
  const float scale = LargestScale(model);
  const float nearest = -(m_View * model[3]).z - composed.boundingRadius * scale;
  // A camera inside the bounds sees the details at any size.
  if (m_Perspective && nearest <= 1e-3f) return false;
  const float pixels = composed.farDetail * scale * m_PixelsPerUnit / (m_Perspective ? nearest : 1.0f);
  return pixels < FarDetailPixels;
}

void DrawBatches::SetView(const Engine::Mat4& view, const Engine::Mat4& projection, float viewportHeight) {
  m_HasView = true;
  m_View = view;
  // A perspective projection divides by depth (its last row is (0, 0, -1, 0)).
  m_Perspective = projection[3][3] == 0.0f;
  // Clip space is 2 units high, hence the half: a projection[1][1] of 2 and a viewport of 1000
  // pixels give 1000 pixels per unit, which perspective then divides by depth.
  m_PixelsPerUnit = std::abs(projection[1][1]) * viewportHeight * 0.5f;
}

DrawBatches::Placement DrawBatches::Place(std::string_view mesh, const Engine::Mat4& model) const {
  const float scale = LargestScale(model);
  const float radius = PrimitiveMeshes::BoundingRadius(mesh) * scale;
  if (!m_HasView) return {mesh, 0.0f, scale};
  // GL's eye space looks along -Z.
  const float depth = -(m_View * model[3]).z;
  // The far side is the sort key, so something huge sorts late even when its centre is near: depth
  // 10 with radius 50 gives 60, behind a small thing at 30.
  Placement placement{mesh, depth + radius, scale};
  if (mesh != "sphere" && mesh != "capsule") return placement;
  // Around or behind the eye the size means nothing: full detail.
  if (m_Perspective && depth <= 1e-3f) return placement;
  // Both shapes round off with radius 0.5; a stretched one is judged by its widest axis.
  const float pixels = 0.5f * scale * m_PixelsPerUnit / (m_Perspective ? depth : 1.0f);
  placement.mesh = PrimitiveMeshes::ForScreenRadius(mesh, pixels);
  return placement;
}

void DrawBatches::Push(const BatchKey& given, const InstanceData& instance, float viewDistance) {
  const Placement placement = Place(given.mesh, instance.model);
  std::string_view mesh = placement.mesh;
  bool wide = false;
  // Textured instances skip this and keep `wide` false, so size never splits their batches. The
  // span uses the largest scale, so a long thin box counts as long.
  if (given.texture.empty()) {
    // The ground is one box: cut finer, its fog can be worked out per vertex as well.
    if (PrimitiveMeshes::FaceSpan(mesh) * placement.scale > FogSpan) mesh = PrimitiveMeshes::Finer(mesh);
    wide = PrimitiveMeshes::FaceSpan(mesh) * placement.scale > FogSpan;
  }
  const BatchKey* chosen = &given;
  // The given key is used as it stands unless placement changed it, which spares copying its
  // strings for most lookups that need no change.
  if (mesh != given.mesh || wide != given.wide) {
    m_Placed.mesh.assign(mesh);
    m_Placed.texture = given.texture;
    m_Placed.transparent = given.transparent;
    m_Placed.wide = wide;
    chosen = &m_Placed;
  }
  const BatchKey& key = *chosen;
  ++m_Count;
  // Transparent instances are kept singly, because their final order is known only once all have
  // been added.
  if (key.transparent) {
    m_Transparent.push_back({key, instance, viewDistance});
    return;
  }
  // Neighbours often share a key (the parts of a model come grouped by mesh).
  std::size_t index = m_LastOpaque;
  if (index >= m_Opaque.size() || !(m_Opaque[index].key == key)) {
    // A camera sees a few dozen keys at most; a linear search beats hashing the strings.
    index = 0;
    while (index < m_Opaque.size() && !(m_Opaque[index].key == key)) ++index;
    if (index == m_Opaque.size()) {
      m_Opaque.push_back({key, {}});
      m_OpaqueDepths.emplace_back();
    }
    m_LastOpaque = index;
  }
  // Instances and depths are parallel lists: both must grow together, as SortOpaque uses one index
  // for both.
  m_Opaque[index].instances.push_back(instance);
  m_OpaqueDepths[index].push_back(placement.farDepth);
}

// Sorts through indices, first within each batch, then the batches by their smallest depth: depths
// 9, 4, 7 give the order 1, 2, 0 and a nearest of 4. m_OpaqueDepths is not reordered along, so it
// no longer matches m_Opaque afterwards and must be cleared before more is added.
void DrawBatches::SortOpaque() {
  std::vector<std::size_t> order;
  std::vector<InstanceData> sorted;
  std::vector<float> nearest(m_Opaque.size());
  for (std::size_t b = 0; b < m_Opaque.size(); ++b) {
    const std::vector<float>& depths = m_OpaqueDepths[b];
    order.resize(depths.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return depths[x] < depths[y]; });
    std::vector<InstanceData>& instances = m_Opaque[b].instances;
    sorted.clear();
    for (std::size_t i : order) sorted.push_back(instances[i]);
    instances.swap(sorted);
    // Push creates a batch together with its first instance, so `order` is never empty here.
    nearest[b] = depths[order.front()];
  }
  order.resize(m_Opaque.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return nearest[x] < nearest[y]; });
  std::vector<DrawBatch> batches;
  batches.reserve(m_Opaque.size());
  for (std::size_t b : order) batches.push_back(std::move(m_Opaque[b]));
  m_Opaque.swap(batches);
}

std::vector<DrawBatch> DrawBatches::Finish() {
  if (m_HasView) SortOpaque();
  std::vector<DrawBatch> batches = std::move(m_Opaque);
  std::stable_sort(m_Transparent.begin(), m_Transparent.end(),
                   [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
  for (Transparent& t : m_Transparent) {
    // Only direct neighbours merge: keys A, B, A stay three batches, since joining the two As
    // would break the back to front order. Opaque batches differ in `transparent`, so none is
    // joined by mistake.
    if (!batches.empty() && batches.back().key == t.key) {
      batches.back().instances.push_back(t.instance);
    } else {
      batches.push_back({std::move(t.key), {t.instance}});
    }
  }
  Clear();
  return batches;
}

// The view survives, so later Adds still use it until SetView replaces it.
void DrawBatches::Clear() {
  m_Opaque.clear();
  m_OpaqueDepths.clear();
  m_Transparent.clear();
  m_Count = 0;
  m_LastOpaque = 0;
}

}  // namespace Zavrin::Gl
