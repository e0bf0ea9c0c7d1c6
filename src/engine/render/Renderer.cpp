/*
 * Keeps a renderer's materials and, in step with them, a flag per slot telling whether the
 * material is its own copy. Both lists must keep the same length.
 */
#include "engine/render/Renderer.h"

namespace Engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
  return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (m_Materials.empty()) {
    m_Materials.push_back(std::move(material));
    m_Owned.push_back(false);
    return;
  }
  m_Materials.front() = std::move(material);
  m_Owned.front() = false;
}

// Incoming materials count as shared, so the next GetMaterialAt copies them.
void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_Materials = std::move(materials);
  m_Owned.assign(m_Materials.size(), false);
}

Material* Renderer::GetMaterialAt(std::size_t index) {
  if (index >= m_Materials.size() || m_Materials[index] == nullptr) return nullptr;
  if (!m_Owned[index]) {
    // Copies on first use only; later calls return the same instance, keeping earlier edits.
    auto own = std::make_shared<Material>(*m_Materials[index]);
    own->name += " (Instance)";
    m_Materials[index] = std::move(own);
    m_Owned[index] = true;
  }
  return m_Materials[index].get();
}

void Renderer::SetMaterial(const Material& material) {
  SetSharedMaterial(std::make_shared<Material>(material));
  // Must follow SetSharedMaterial, which clears the flag.
  m_Owned.front() = true;
}

}  // namespace Engine
