#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace Engine {
class FieldReader;
class Object;
class Renderer;
struct Material;
}  // namespace Engine

namespace Zavrin {

/// Scrolls the main texture of one material of its object's renderer diagonally, `moveSpeed`
/// texture units per game second along both axes (a water surface, a conveyor). It scrolls the
/// object's own copy of the material, so other objects drawn with the same material stay put,
/// and it stands still while game time does.
///
/// Template: { "type": "MainTextureOffset", "moveSpeed": 0.1, "materialIndex": 0 }
class MainTextureOffset : public Engine::Behaviour {
 public:
  static constexpr float DefaultMoveSpeed = 0.1f;

  std::string_view TypeName() const override { return "MainTextureOffset"; }

  float GetMoveSpeed() const { return m_MoveSpeed; }
  void SetMoveSpeed(float speed) { m_MoveSpeed = speed; }
  int GetMaterialIndex() const { return m_MaterialIndex; }
  void SetMaterialIndex(int index) { m_MaterialIndex = index; }
  /// The material scrolled; nullptr before the start or when the renderer has no such material.
  Engine::Material* GetTarget() const { return m_Target; }

  void Start() override;
  void Update() override;

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

 private:
  Engine::Material* Resolve();

  float m_MoveSpeed = DefaultMoveSpeed;
  int m_MaterialIndex = 0;
  Engine::Renderer* m_Renderer = nullptr;  // on this object, so it lives as long
  Engine::Material* m_Target = nullptr;
};

}  // namespace Zavrin
