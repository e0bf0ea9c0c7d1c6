/*
 * Keeps one player position, zero until set, in a variable shared by the whole program, while
 * born-point lookup returns the caller's default and area collection does nothing.
 */
#include "game/Game/BornPointUtility.h"

namespace Zavrin {

namespace {
Engine::Vec3 s_PlayerPosition{0.0f, 0.0f, 0.0f};
}

void BornPointUtility::Init() {}
Engine::Vec3 BornPointUtility::GetPositionFromBornPoints(float /*posY*/, Engine::Vec3 defaultPos) {
  return defaultPos;
}
void BornPointUtility::SetPlayerPosition(Engine::Vec3 position) { s_PlayerPosition = position; }
Engine::Vec3 BornPointUtility::PlayerPosition() { return s_PlayerPosition; }
int BornPointUtility::CachedAreaCount() { return 0; }
void BornPointUtility::CollectAreas() {}

}  // namespace Zavrin
