/*
 * Answers the UI renderer's calls without drawing: Draw only resets the count that LastDrawCalls
 * returns, so it stays 0.
 */
#include "app/desktop/ui/UiRenderer.h"

namespace Zavrin::Desktop {

struct UiRenderer::Impl {
  int drawCalls = 0;
};

UiRenderer::UiRenderer() : m_Impl(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Initialize(std::string* /*error*/) { return true; }

void UiRenderer::Draw(Engine::World& /*world*/, int /*screenWidth*/, int /*screenHeight*/,
                      const TextureLookup& /*textures*/) {
  m_Impl->drawCalls = 0;
}

int UiRenderer::LastDrawCalls() const { return m_Impl->drawCalls; }

}  // namespace Zavrin::Desktop
