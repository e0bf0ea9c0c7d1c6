#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Zavrin::Gl {

struct InstanceData;

/// The primitive meshes on the GPU, made on first use, each a vertex array whose per-instance
/// attributes (model matrix, colour, texture transform) read the one shared instance buffer.
/// Needs a current GL context for its whole life.
class MeshCache {
 public:
  MeshCache();
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// Draws `count` instances of the mesh a name resolves to (unknown names: the box); the
  /// instances are uploaded first. One draw call; returns the triangles it sent.
  std::size_t DrawInstanced(std::string_view meshName, const InstanceData* instances, std::size_t count);

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
  };
  const GpuMesh& Get(std::string_view meshName);

  std::map<std::string, GpuMesh, std::less<>> m_Meshes;
  unsigned m_InstanceBuffer = 0;
};

}  // namespace Zavrin::Gl
