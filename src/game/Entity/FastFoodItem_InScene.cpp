#include "game/Entity/FastFoodItem_InScene.h"

namespace Zavrin {

void FastFoodItem_InScene::Start() {}
void FastFoodItem_InScene::OnTriggerEnter(Engine::Collider& /*other*/) {}

}  // namespace Zavrin
