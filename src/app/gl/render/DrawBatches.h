#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
struct Material;
}

namespace Zavrin::Gl {

struct ComposedModel;

/// What one instance of a batch carries to the GPU: everything that may differ between
/// renderers drawn in one call.
struct InstanceData {
  Engine::Mat4 model{1.0f};
  Engine::Vec4 color{1.0f};
  Engine::Vec4 uvTransform{0.0f, 0.0f, 1.0f, 1.0f};  // offset (x, y), scale (z, w)
};

/// Renderers with equal keys are drawn in one instanced call: the mesh and the texture bind
/// state; colours and texture offsets travel per instance.
struct BatchKey {
  std::string mesh;     // a primitive name (see PrimitiveMeshes::Resolve)
  std::string texture;  // "" = plain colour
  bool transparent = false;

  bool operator==(const BatchKey&) const = default;
};

struct DrawBatch {
  BatchKey key;
  std::vector<InstanceData> instances;
};

/// Gathers a camera's renderers into batches: opaque ones grouped by key in the order each
/// key first appears, then transparent ones back to front (farthest first), neighbours with
/// equal keys merged, so blending stays correct. Once told the camera's view, round shapes that
/// are small on screen are drawn with their coarser meshes (see PrimitiveMeshes::ForScreenRadius).
class DrawBatches {
 public:
  /// The camera's view and projection, and the pixels a unit spans at unit depth (for a
  /// perspective camera; at any depth for an orthographic one). Until set: full detail.
  void SetView(const Engine::Mat4& viewProjection, float pixelsPerUnit);
  /// `material` may be nullptr (drawn plain white). `viewDistance`: distance from the camera,
  /// for the order of transparent instances. A composed model's name adds each of its parts to
  /// the batch of its primitive (see ComposedModels).
  void Add(std::string_view meshName, const Engine::Material* material, const Engine::Mat4& model,
           float viewDistance);
  /// The batches in drawing order; call after every Add.
  std::vector<DrawBatch> Finish();
  void Clear();
  std::size_t InstanceCount() const { return m_Count; }

  static BatchKey KeyOf(std::string_view meshName, const Engine::Material* material);
  static InstanceData InstanceOf(const Engine::Material* material, const Engine::Mat4& model);

 private:
  void AddModel(const ComposedModel& composed, const Engine::Material* material, const Engine::Mat4& model,
                float viewDistance);
  void Push(const BatchKey& key, const InstanceData& instance, float viewDistance);
  /// The mesh of the detail the instance's size on screen calls for.
  std::string_view Detailed(std::string_view mesh, const Engine::Mat4& model) const;

  struct Transparent {
    BatchKey key;
    InstanceData instance;
    float distance;
  };
  std::vector<DrawBatch> m_Opaque;
  std::vector<Transparent> m_Transparent;
  std::size_t m_Count = 0;
  std::size_t m_LastOpaque = 0;  // the batch the previous opaque instance joined
  Engine::Mat4 m_ViewProjection{1.0f};
  float m_PixelsPerUnit = 0.0f;  // 0: no view, full detail
  BatchKey m_Coarser;            // the key a coarser mesh is drawn under, kept for its storage
};

}  // namespace Zavrin::Gl
