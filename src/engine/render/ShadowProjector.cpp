/*
 * Limits opacity to 0..1, whatever value the caller passes.
 */
#include "engine/render/ShadowProjector.h"

#include "engine/core/Math.h"

namespace Engine {

void ShadowProjector::SetOpacity(float opacity) { m_Opacity = Clamp01(opacity); }

}  // namespace Engine
