/*
 * Turns a mesh name and an array of instances into one instanced draw call. DrawInstanced goes
 * through Get, which builds and uploads a shape the first time it is asked for and afterwards
 * returns the stored one. Each vertex array remembers its own static buffers and the shared
 * instance buffer, so a draw only refills that buffer and binds the array.
 */
#include "app/gl/render/MeshCache.h"

#include <cstddef>

#include "app/gl/GlApi.h"

#include "app/gl/render/DrawBatches.h"
#include "app/gl/render/PrimitiveMeshes.h"

namespace Zavrin::Gl {

namespace {

// Attribute slots shared with the scene shader.
constexpr GLuint PositionSlot = 0;
constexpr GLuint NormalSlot = 1;
constexpr GLuint UvSlot = 2;
constexpr GLuint ModelSlot = 3;  // four columns: 3..6
constexpr GLuint ColorSlot = 7;
constexpr GLuint UvTransformSlot = 8;

// With a buffer bound, glVertexAttribPointer takes its last argument as a byte offset into that
// buffer, though its type is a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// The buffer's name must exist before Get runs, because every vertex array records it; later
// refills keep the name, so those records stay right.
MeshCache::MeshCache() { glGenBuffers(1, &m_InstanceBuffer); }

MeshCache::~MeshCache() {
  for (auto& [name, mesh] : m_Meshes) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  glDeleteBuffers(1, &m_InstanceBuffer);
}

const MeshCache::GpuMesh& MeshCache::Get(std::string_view meshName) {
  // Resolving before the lookup lets all unknown names share the box's entry instead of each
  // uploading a copy.
  const std::string_view name = PrimitiveMeshes::Resolve(meshName);
  if (auto it = m_Meshes.find(name); it != m_Meshes.end()) return it->second;

  const MeshData data = PrimitiveMeshes::Build(name);
  GpuMesh mesh;
  mesh.indexCount = static_cast<int>(data.indices.size());
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);

  glGenBuffers(1, &mesh.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(PositionSlot);
  glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(NormalSlot);
  glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(UvSlot);
  glVertexAttribPointer(UvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));

  glGenBuffers(1, &mesh.indexBuffer);
  // The bound vertex array stores this binding, so the index buffer must stay bound until the
  // array is unbound below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);

  // Each attribute pointer captures the array buffer bound when it is set, so the attributes from
  // here on read the instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
  // A matrix takes one slot per column: column 2 goes to slot 5 and starts two Vec4s into the
  // model.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(ModelSlot + column);
    glVertexAttribPointer(ModelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(offsetof(InstanceData, model) + column * sizeof(Engine::Vec4)));
    // A divisor of 1 advances the attribute once per instance rather than once per vertex.
    glVertexAttribDivisor(ModelSlot + column, 1);
  }
  glEnableVertexAttribArray(ColorSlot);
  glVertexAttribPointer(ColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        Offset(offsetof(InstanceData, color)));
  glVertexAttribDivisor(ColorSlot, 1);
  glEnableVertexAttribArray(UvTransformSlot);
  glVertexAttribPointer(UvTransformSlot, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        Offset(offsetof(InstanceData, uvTransform)));
  glVertexAttribDivisor(UvTransformSlot, 1);

  glBindVertexArray(0);
  return m_Meshes.emplace(std::string(name), mesh).first->second;
}

std::size_t MeshCache::DrawInstanced(std::string_view meshName, const InstanceData* instances,
                                     std::size_t count) {
  // Returning before Get means an empty batch uploads no mesh.
  if (count == 0) return 0;
  const GpuMesh& mesh = Get(meshName);
  glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
  // A fresh store each batch: the driver need not wait for the previous draw to read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), instances,
               GL_STREAM_DRAW);
  glBindVertexArray(mesh.vertexArray);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  glBindVertexArray(0);
  // The plain box has 36 indices, so 10 instances count as 12 * 10 = 120 triangles.
  return static_cast<std::size_t>(mesh.indexCount / 3) * count;
}

}  // namespace Zavrin::Gl
