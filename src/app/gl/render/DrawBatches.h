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
  /// Plain, and with faces so long (over DrawBatches::FogSpan, a finer mesh tried first) that
  /// its fog is worked out per pixel; other plain things have it worked out per vertex.
  bool wide = false;

  bool operator==(const BatchKey&) const = default;
};

struct DrawBatch {
  BatchKey key;
  std::vector<InstanceData> instances;
};

/// Gathers a camera's renderers into batches: opaque ones grouped by key in the order each
/// key first appears, then transparent ones back to front (farthest first), neighbours with
/// equal keys merged, so blending stays correct. Once told the camera's view, opaque batches
/// and the instances in each go front to back (by the far side of each one's bounding sphere,
/// so the ground and the long streets, which everything stands on, come last and the pixels
/// they would fill behind the nearer things are rejected before they are shaded), and round
/// shapes that are small on screen are drawn with their coarser meshes (see
/// PrimitiveMeshes::ForScreenRadius), and composed models whose details are too fine to see
/// with their far parts.
class DrawBatches {
 public:
  /// The camera's view and projection and its viewport's height in pixels. Until set: full
  /// detail, opaque batches in the order their keys first appear.
  void SetView(const Engine::Mat4& view, const Engine::Mat4& projection, float viewportHeight);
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
  /// Where the instance lies in the view: the mesh of the detail its size on screen calls for,
  /// the depth of its bounding sphere's far side (0 without a view) and how much it scales
  /// at most.
  struct Placement {
    std::string_view mesh;
    float farDepth = 0.0f;
    float scale = 1.0f;
  };
  Placement Place(std::string_view mesh, const Engine::Mat4& model) const;
  void SortOpaque();
  /// Whether the model's far parts serve: its finest detail would span under FarDetailPixels
  /// (see ComposedModel::farDetail) even at its bounds' nearest point.
  bool DrawsFar(const ComposedModel& composed, const Engine::Mat4& model) const;
  static constexpr float FarDetailPixels = 3.0f;

 public:
  /// Fog worked out at the corners of a face this long strays from the fog per pixel by a few
  /// 256ths of a colour at the most (the fog is exponential in the distance; across 25 units
  /// it bends little).
  static constexpr float FogSpan = 25.0f;

 private:
  struct Transparent {
    BatchKey key;
    InstanceData instance;
    float distance;
  };
  std::vector<DrawBatch> m_Opaque;
  std::vector<std::vector<float>> m_OpaqueDepths;  // per batch, per instance: Placement::farDepth
  std::vector<Transparent> m_Transparent;
  std::size_t m_Count = 0;
  std::size_t m_LastOpaque = 0;  // the batch the previous opaque instance joined
  bool m_HasView = false;
  bool m_Perspective = true;
  Engine::Mat4 m_View{1.0f};
  float m_PixelsPerUnit = 0.0f;  // at unit depth (perspective) or any depth (orthographic)
  BatchKey
      m_Placed;  // the key an instance is drawn under when its placement changes it, kept for its storage
};

}  // namespace Zavrin::Gl
