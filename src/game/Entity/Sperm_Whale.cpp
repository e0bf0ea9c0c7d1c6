#include "game/Entity/Sperm_Whale.h"

namespace Zavrin {

void Sperm_Whale::Start() {}
void Sperm_Whale::Update() {}
bool Sperm_Whale::IsGrounded() const { return false; }

}  // namespace Zavrin
