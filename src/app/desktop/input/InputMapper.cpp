#include "app/desktop/input/InputMapper.h"

namespace Zavrin::Desktop {

struct InputMapper::Impl {};

InputMapper::InputMapper() : m_Impl(std::make_unique<Impl>()) {}
InputMapper::~InputMapper() = default;

void InputMapper::BeginFrame(Engine::World& /*world*/) {}
void InputMapper::HandleEvent(const SDL_Event& /*event*/, Engine::World& /*world*/, int /*windowWidth*/,
                              int /*windowHeight*/) {}
void InputMapper::EndFrame(Engine::World& /*world*/) {}

}  // namespace Zavrin::Desktop
