#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

/// Draws a model's animated body. Poses are not simulated here; the mesh is drawn as
/// modelled, and the root bone is kept for the renderer that wants it.
class SkinnedMeshRenderer : public Renderer {
 public:
  explicit SkinnedMeshRenderer(std::string sharedMesh = "capsule") : Renderer(std::move(sharedMesh)) {}
  std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }

  /// The model's mesh name (the same value as GetMesh()).
  const std::string& GetSharedMesh() const { return GetMesh(); }
  void SetSharedMesh(std::string mesh) { SetMesh(std::move(mesh)); }
  /// Path of the skeleton's root below the renderer's template root ("" = none).
  const std::string& GetRootBone() const { return m_RootBone; }
  void SetRootBone(std::string path) { m_RootBone = std::move(path); }

 private:
  std::string m_RootBone;
};

}  // namespace Engine
