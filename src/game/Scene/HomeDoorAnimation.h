#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class FieldReader;
class MeshRenderer;
class Object;
}  // namespace Engine

namespace Zavrin {

/// A flip-book door: every `changeTextureCd` game seconds the door's own material shows the
/// next texture of the list, starting with the second one (the first stays as the asset has it
/// until the list comes round). A door without textures stands still.
///
/// Template: { "type": "HomeDoorAnimation", "textures": ["GameMain/Textures/HomeDoor0", ...],
///             "changeTextureCd": 0.2 }
class HomeDoorAnimation : public Engine::Behaviour {
 public:
  static constexpr float DefaultChangeTextureCd = 0.2f;

  std::string_view TypeName() const override { return "HomeDoorAnimation"; }

  const std::vector<std::string>& GetTextures() const { return m_Textures; }
  void SetTextures(std::vector<std::string> textures) { m_Textures = std::move(textures); }
  float GetChangeTextureCd() const { return m_ChangeTextureCd; }
  void SetChangeTextureCd(float seconds) { m_ChangeTextureCd = seconds; }
  int GetCurrentTextureIndex() const { return m_CurrentTextureIndex; }

  void Start() override;
  void Update() override;

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

 private:
  Engine::MeshRenderer* m_MeshRenderer = nullptr;  // on this object, so it lives as long
  std::vector<std::string> m_Textures;
  float m_ChangeTextureCd = DefaultChangeTextureCd;
  int m_CurrentTextureIndex = 0;
  float m_Timer = 0.0f;
};

}  // namespace Zavrin
