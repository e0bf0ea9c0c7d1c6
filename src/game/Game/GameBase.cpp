#include "game/Game/GameBase.h"

namespace Zavrin {

GameBase::~GameBase() = default;

void GameBase::Initialize() {}
void GameBase::Shutdown() {}
void GameBase::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
void GameBase::OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void GameBase::OnShowEntityFailure(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void GameBase::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) { GameOver = true; }
void GameBase::GenerateCollection(int /*id*/) {}
void GameBase::GenerateHunting(int /*id*/) {}
void GameBase::GenerateMonster(int /*id*/) {}
void GameBase::GenerateFood(int /*id*/, int /*addSp*/, int /*addExp*/) {}

}  // namespace Zavrin
