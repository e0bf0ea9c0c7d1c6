#include "game/Entity/BornPointUtility.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {

namespace {

Engine::Vec3 s_PlayerPosition{0.0f, 0.0f, 0.0f};
// References rather than pointers: the areas go with their scene, and a request made after the
// scene is gone must find that out instead of reading freed nodes.
std::vector<Engine::ObjectRef> s_BornPoints;

bool AnyAreaAlive() {
  for (const Engine::ObjectRef& area : s_BornPoints) {
    if (area.IsAlive()) return true;
  }
  return false;
}

}  // namespace

void BornPointUtility::Init() {
  s_BornPoints.clear();
  GetPositionFromBornPoints(1.0f, Engine::Vec3(0.0f));
}

void BornPointUtility::CollectAreas() {
  s_BornPoints.clear();
  if (!GameEntry::IsReady()) return;
  for (Engine::Object* area : GameEntry::World().FindAllWithTag(BornPointTag)) {
    s_BornPoints.emplace_back(area);
  }
}

Engine::Vec3 BornPointUtility::GetPositionFromBornPoints(float posY, Engine::Vec3 defaultPos) {
  if (!AnyAreaAlive()) CollectAreas();
  if (s_BornPoints.empty()) {
    Framework::Log::Warning("使用默认的点为出生位置");
    return defaultPos;
  }

  Engine::Random& random = GameEntry::World().GetRandom();
  const int count = static_cast<int>(s_BornPoints.size());
  const Engine::Transform* area =
      s_BornPoints[static_cast<std::size_t>(random.Range(0, count))].GetTransform();
  // An area destroyed since the search (its object removed from a live scene) is skipped
  // for the first live one after it.
  for (int step = 0; area == nullptr && step < count; ++step) {
    area = s_BornPoints[static_cast<std::size_t>(step)].GetTransform();
  }
  if (area == nullptr) return defaultPos;

  const Engine::Vec3 centre = area->GetPosition();
  const Engine::Vec3 halfSize = area->GetLocalScale() * 0.5f;
  const float x = random.Range(centre.x - halfSize.x, centre.x + halfSize.x);
  const float z = random.Range(centre.z - halfSize.z, centre.z + halfSize.z);
  return {x, posY, z};
}

void BornPointUtility::SetPlayerPosition(Engine::Vec3 position) { s_PlayerPosition = position; }

Engine::Vec3 BornPointUtility::PlayerPosition() { return s_PlayerPosition; }

int BornPointUtility::CachedAreaCount() {
  int alive = 0;
  for (const Engine::ObjectRef& area : s_BornPoints) alive += area.IsAlive() ? 1 : 0;
  return alive;
}

}  // namespace Zavrin
