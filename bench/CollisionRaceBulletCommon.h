// What every Bullet racer does alike: one Bullet shape and place per snapshot collider, the
// player's ground capsule, and the player's trigger partners from frame to frame.
#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "CollisionRaceWorkload.h"

namespace Race {

inline btVector3 ToBullet(const Engine::Vec3& v) { return {v.x, v.y, v.z}; }

/// The collider's shape with its place in `place`. Bullet rounds box edges by a margin of
/// 0.04 unless told otherwise; `sharpBoxes` gives them none, so they are the boxes we test.
inline std::unique_ptr<btConvexShape> MakeShape(const ColliderRecord& record, bool sharpBoxes,
                                                btTransform& place) {
  using Kind = Engine::WorldShape::Kind;
  const Engine::WorldShape& s = record.shape;
  place.setIdentity();
  if (s.kind == Kind::Box) {
    auto box = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
    if (sharpBoxes) box->setMargin(0);
    place.setOrigin(ToBullet(s.a));
    place.setRotation(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
    return box;
  }
  if (s.kind == Kind::Capsule) {
    const btVector3 axis = ToBullet(s.b - s.a);
    place.setOrigin(ToBullet((s.a + s.b) * 0.5f));
    if (axis.length() > 1e-6f) place.setRotation(shortestArcQuat(btVector3(0, 1, 0), axis.normalized()));
    return std::make_unique<btCapsuleShape>(s.radius, axis.length());
  }
  place.setOrigin(ToBullet(s.a));
  return std::make_unique<btSphereShape>(s.radius);
}

/// The player's ground capsule: from the middle of the player down to a probe below its lower
/// sphere's centre. `halfCore` is half the player's core segment.
inline std::unique_ptr<btCapsuleShape> MakeGroundShape(const btCapsuleShape& player, btScalar& halfCore) {
  halfCore = player.getHalfHeight();
  return std::make_unique<btCapsuleShape>(player.getRadius(), halfCore + GroundProbe);
}

/// Where the ground capsule's centre is for a player at `player`.
inline btVector3 GroundCentre(const btVector3& player, btScalar halfCore) {
  return player - btVector3(0, (halfCore + GroundProbe) * 0.5f, 0);
}

/// The player's trigger partners, with the enters and exits since the last frame as the game
/// hears them (Bullet keeps no such list for queries: the sorted difference with the last frame).
class PartnerTrack {
 public:
  /// Starts a frame's list; Add each partner found, then End.
  void Begin() { m_Now.clear(); }
  void Add(int index) { m_Now.push_back(index); }
  void End() {
    std::sort(m_Now.begin(), m_Now.end());
    m_Changes.clear();
    std::set_symmetric_difference(m_Now.begin(), m_Now.end(), m_Last.begin(), m_Last.end(),
                                  std::back_inserter(m_Changes));
    m_Last.swap(m_Now);
  }
  const std::vector<int>& Partners() const { return m_Last; }

 private:
  std::vector<int> m_Now;
  std::vector<int> m_Last;
  std::vector<int> m_Changes;
};

}  // namespace Race
