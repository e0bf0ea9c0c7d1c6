#include "game/Game/SimpleGame.h"

namespace Zavrin {

void SimpleGame::Initialize() { GameBase::Initialize(); }
void SimpleGame::Shutdown() { GameBase::Shutdown(); }
void SimpleGame::Update(float elapseSeconds, float realElapseSeconds) {
  GameBase::Update(elapseSeconds, realElapseSeconds);
}
void SimpleGame::OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

}  // namespace Zavrin
