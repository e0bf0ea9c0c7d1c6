#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

/// What a renderer draws: a mesh ("box", "sphere", "capsule", "cylinder", "cone", "plane",
/// "quad" or a model name) with one material per sub-mesh. Materials are held shared:
/// GetSharedMaterial edits reach every renderer holding that material, while GetMaterial
/// first gives this renderer its own copy, so a script that tints one monster tints only it.
class Renderer : public Component {
 public:
  const std::string& GetMesh() const { return m_Mesh; }
  void SetMesh(std::string mesh) { m_Mesh = std::move(mesh); }

  std::size_t GetMaterialCount() const { return m_Materials.size(); }
  /// The first material as held (possibly shared); nullptr when there is none.
  std::shared_ptr<Material> GetSharedMaterial() const;
  /// Makes `material` the first one, shared with whoever else holds it.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_Materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  /// This renderer's own first material, copied from the shared one on first use; nullptr
  /// when there is none. Valid until the materials are replaced.
  Material* GetMaterial() { return GetMaterialAt(0); }
  /// The same for the material of sub-mesh `index` (nullptr when out of range).
  Material* GetMaterialAt(std::size_t index);
  /// Gives this renderer its own copy of `material` as the first one.
  void SetMaterial(const Material& material);

  bool GetCastShadows() const { return m_CastShadows; }
  void SetCastShadows(bool cast) { m_CastShadows = cast; }
  bool GetReceiveShadows() const { return m_ReceiveShadows; }
  void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }

 protected:
  explicit Renderer(std::string mesh) : m_Mesh(std::move(mesh)) {}

 private:
  std::string m_Mesh;
  std::vector<std::shared_ptr<Material>> m_Materials;
  std::vector<bool> m_Owned;  // per slot: this renderer made the material and nobody else has it
  bool m_CastShadows = true;
  bool m_ReceiveShadows = true;
};

}  // namespace Engine
