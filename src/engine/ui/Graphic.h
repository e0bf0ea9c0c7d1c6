#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class RectTransform;

/// Something the UI draws inside its RectTransform (added when missing). A disabled
/// graphic is neither drawn nor hit; one without raycastTarget is drawn but never hit.
class Graphic : public Component {
 public:
  std::string_view TypeName() const override { return "Graphic"; }
  using KindClass = Graphic;
  static constexpr std::uint32_t KindBit = ComponentKind::Graphic;
  std::uint32_t Kinds() const override { return KindBit; }

  /// RGBA, components 0..1; multiplied by the canvas groups' alpha when drawn.
  const Vec4& GetColor() const { return m_Color; }
  void SetColor(const Vec4& color) { m_Color = color; }
  bool GetRaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

  RectTransform& GetRectTransform() const;
  /// The nearest enabled canvas on this object or above; nullptr when it is not on one.
  Canvas* GetCanvas() const;

 protected:
  Graphic() = default;
  void OnAdded() override;

 private:
  Vec4 m_Color{1.0f};
  bool m_RaycastTarget = true;
};

}  // namespace Engine
