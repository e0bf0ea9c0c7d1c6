/*
 * Answers how deep two world-space shapes overlap, whether they overlap at all, and where a ray
 * meets one. A shape is either round, a core from a to b thickened by a radius, or a turned box
 * centred on a, so spheres and capsules share the same overlap code. ComputePenetration and
 * ShapesOverlap choose a test by those two families, RaycastShape by the exact kind. Round shapes
 * and rays meet a box in the box's own frame, and the normal is turned back at the end. Nothing is
 * kept between calls.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Compared with squared lengths in some places and plain lengths in others; as a squared length it
// stands for a distance of 0.001.
constexpr float Epsilon = 1e-6f;
constexpr float InfiniteDepth() { return std::numeric_limits<float>::infinity(); }
// Alternating projections between a segment and a box converge quickly; a handful of rounds is
// far below anything a player could notice.
constexpr int SegmentBoxRounds = 8;

// Projects the point onto the line and clamps to the segment, so 0 means a and 1 means b. A
// segment too short to divide by counts as the point a.
float ClosestParam(const Vec3& point, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float lengthSq = glm::dot(ab, ab);
  if (lengthSq < Epsilon) return 0.0f;
  return std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
}

// Closest points of segments p1q1 and p2q2 (parameters s and t along each).
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s,
                           float& t) {
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  if (a < Epsilon && e < Epsilon) {
    s = t = 0.0f;
    return;
  }
  // Only the first segment is a point: project it onto the second.
  if (a < Epsilon) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e < Epsilon) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  // For parallel segments denom is near zero and many pairs are equally close, so s starts at 0
  // and t follows from it.
  s = denom > Epsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  // The best t for this s may fall off the second segment. It is then held at that end and s is
  // solved again for the fixed point.
  t = (b * s + f) / e;
  if (t < 0.0f) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

// A direction to separate shapes whose cores touch exactly; any fixed choice keeps runs repeatable.
Vec3 FallbackNormal(const Vec3& moving, const Vec3& other) {
  const Vec3 d = moving - other;
  if (glm::dot(d, d) > Epsilon) return glm::normalize(d);
  return Vec3Up;
}

bool RoundVsRound(const WorldShape& moving, const WorldShape& other, Penetration& out) {
  float s = 0.0f;
  float t = 0.0f;
  ClosestSegmentSegment(moving.a, moving.b, other.a, other.b, s, t);
  const Vec3 c1 = moving.a + (moving.b - moving.a) * s;
  const Vec3 c2 = other.a + (other.b - other.a) * t;
  const float reach = moving.radius + other.radius;
  const Vec3 d = c1 - c2;
  const float distSq = glm::dot(d, d);
  // Shapes that just touch do not count as overlapping, and the square root is spent only on real
  // contacts.
  if (distSq >= reach * reach) return false;
  const float dist = std::sqrt(distSq);
  out.normal = dist > Epsilon ? d / dist : FallbackNormal(moving.Bounds().Center(), other.Bounds().Center());
  // Two spheres of radius 0.5 with centres 0.8 apart give a depth of 1.0 - 0.8 = 0.2.
  out.depth = reach - dist;
  return out.depth > 0.0f;
}

// The exact comparison is deliberate in effect: a box turned even slightly takes the general path,
// so skipping the rotation never changes a result.
bool IsUnturned(const Quat& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

// Closest points of a round shape's core segment (`p`) and a box (`q`), in the box's frame.
// False when the two are plainly apart (the swept box of the round misses the box).
bool ClosestToBox(const WorldShape& round, const WorldShape& box, Vec3& p, Vec3& q) {
  // Grounds and most buildings stand unturned: skip the rotation then.
  const bool unturned = IsUnturned(box.rotation);
  // The conjugate equals the inverse only for a unit quaternion, so box rotations must be
  // normalized.
  const Quat inverse = glm::conjugate(box.rotation);
  const Vec3 la = unturned ? round.a - box.a : inverse * (round.a - box.a);
  const Vec3 lb = unturned ? round.b - box.a : inverse * (round.b - box.a);
  const Vec3& h = box.halfExtents;
  const float r = round.radius;
  const Vec3 lo = glm::min(la, lb) - Vec3(r);
  const Vec3 hi = glm::max(la, lb) + Vec3(r);
  if (lo.x > h.x || lo.y > h.y || lo.z > h.z || hi.x < -h.x || hi.y < -h.y || hi.z < -h.z) return false;
  p = la;
  q = glm::clamp(p, -h, h);
  // A sphere's core is a single point, for which one clamp already gives the exact answer.
  if (la == lb) return true;
  // Start from the box point nearest the segment's middle: for a capsule standing on a floor or
  // leaning on a wall that is already the answer.
  float t = ClosestParam(glm::clamp((la + lb) * 0.5f, -h, h), la, lb);
  for (int i = 0; i < SegmentBoxRounds; ++i) {
    p = la + (lb - la) * t;
    q = glm::clamp(p, -h, h);
    const float next = ClosestParam(q, la, lb);
    if (std::abs(next - t) < 1e-6f) break;
    t = next;
  }
  // When the rounds run out, t is newer than p and q, so both are computed once more to match it.
  p = la + (lb - la) * t;
  q = glm::clamp(p, -h, h);
  return true;
}

// How deep a core point `p` inside the box lies below its nearest face, and which face.
float InsideDepth(const Vec3& p, const Vec3& h, int& axis) {
  axis = 0;
  // With half extents (1, 2, 3) and p = (0.8, 0, 0) the gaps are 0.2, 2 and 3, so axis 0 wins.
  // Equal gaps keep the lower axis.
  float best = h[0] - std::abs(p[0]);
  for (int i = 1; i < 3; ++i) {
    const float gap = h[i] - std::abs(p[i]);
    if (gap < best) {
      best = gap;
      axis = i;
    }
  }
  return best;
}

// `round` is a sphere or capsule; the normal points away from the box.
bool RoundVsBox(const WorldShape& round, const WorldShape& box, Penetration& out) {
  Vec3 p;
  Vec3 q;
  if (!ClosestToBox(round, box, p, q)) return false;
  const Vec3 d = p - q;
  const float distSq = glm::dot(d, d);
  const float r = round.radius;
  Vec3 localNormal{0.0f};
  // A core point outside the box differs from its clamped point, and that difference gives the
  // direction out. Inside they coincide and there is nothing to normalize.
  if (distSq > Epsilon * Epsilon) {
    if (distSq >= r * r) return false;
    const float dist = std::sqrt(distSq);
    localNormal = d / dist;
    out.depth = r - dist;
  } else {
    // The core is inside the box: leave through the nearest face.
    int axis = 0;
    // The core point must first reach the face and then clear it by the radius: 0.2 below the face
    // with radius 0.5 makes 0.7.
    out.depth = InsideDepth(p, box.halfExtents, axis) + r;
    localNormal[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
  }
  out.normal = IsUnturned(box.rotation) ? localNormal : box.rotation * localNormal;
  return out.depth > 0.0f;
}

// The same answer as RoundVsBox without the normal and the square root.
bool RoundOverlapsBox(const WorldShape& round, const WorldShape& box) {
  Vec3 p;
  Vec3 q;
  if (!ClosestToBox(round, box, p, q)) return false;
  const Vec3 d = p - q;
  const float distSq = glm::dot(d, d);
  // The thresholds must match those in RoundVsBox, or the two would disagree about the same pair.
  if (distSq > Epsilon * Epsilon) return distSq < round.radius * round.radius;
  int axis = 0;
  return InsideDepth(p, box.halfExtents, axis) + round.radius > 0.0f;
}

glm::mat3 Axes(const WorldShape& box) { return glm::mat3_cast(box.rotation); }

// Separating axis test: two boxes are apart exactly when their projections onto one of 15 axes do
// not overlap, namely three face axes of each and nine edge cross products. The axis with the
// smallest overlap is the shortest way out.
bool BoxVsBox(const WorldShape& moving, const WorldShape& other, Penetration& out) {
  const glm::mat3 a = Axes(moving);
  const glm::mat3 b = Axes(other);
  const Vec3 offset = moving.a - other.a;
  float bestDepth = InfiniteDepth();
  Vec3 bestAxis{0.0f, 1.0f, 0.0f};
  auto testAxis = [&](Vec3 axis) {
    const float lengthSq = glm::dot(axis, axis);
    if (lengthSq < Epsilon) return true;  // parallel edges: covered by the face axes
    axis /= std::sqrt(lengthSq);
    float ra = 0.0f;
    float rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += std::abs(glm::dot(a[i], axis)) * moving.halfExtents[i];
      rb += std::abs(glm::dot(b[i], axis)) * other.halfExtents[i];
    }
    const float along = glm::dot(offset, axis);
    // Boxes reaching 1 each along the axis with centres 1.5 apart overlap by 0.5.
    const float overlap = ra + rb - std::abs(along);
    if (overlap <= 0.0f) return false;
    // The strict comparison keeps the earlier axis on a tie, so a face normal is preferred to an
    // equally deep edge direction.
    if (overlap < bestDepth) {
      bestDepth = overlap;
      // Flipped where needed so that the normal points from the other box towards the moving one.
      bestAxis = along < 0.0f ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    if (!testAxis(a[i]) || !testAxis(b[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!testAxis(glm::cross(a[i], b[j]))) return false;
    }
  }
  out.normal = bestAxis;
  out.depth = bestDepth;
  return true;
}

// Solves t² + 2bt + c = 0, which holds only for a direction of unit length. From 5 units away,
// aimed at the centre of a sphere of radius 1, b is -5 and c is 24, so the distance is 5 - 1 = 4.
bool RaySphere(const Vec3& center, float radius, const Vec3& origin, const Vec3& direction, float& distance) {
  const Vec3 m = origin - center;
  const float c = glm::dot(m, m) - radius * radius;
  const float b = glm::dot(m, direction);
  if (c <= 0.0f || b > 0.0f) return false;  // inside, or pointing away
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  distance = -b - std::sqrt(disc);
  return true;
}

bool RayCapsule(const WorldShape& capsule, const Vec3& origin, const Vec3& direction, float& distance,
                Vec3& normal) {
  const Vec3 core = capsule.a + (capsule.b - capsule.a) * ClosestParam(origin, capsule.a, capsule.b);
  // A ray starting inside reports no hit, as with the sphere and the box.
  if (glm::dot(origin - core, origin - core) <= capsule.radius * capsule.radius) return false;
  float best = InfiniteDepth();
  // The surface is two end spheres and the cylinder between them; the nearest hit among the three
  // wins.
  for (const Vec3& end : {capsule.a, capsule.b}) {
    float t = 0.0f;
    if (RaySphere(end, capsule.radius, origin, direction, t) && t < best) {
      best = t;
      normal = glm::normalize(origin + direction * t - end);
    }
  }
  const Vec3 ab = capsule.b - capsule.a;
  const float length = glm::length(ab);
  if (length > Epsilon) {
    const Vec3 u = ab / length;
    const Vec3 m = origin - capsule.a;
    // Removing the parts along the axis leaves a flat problem: a ray against a circle of the
    // capsule's radius.
    const Vec3 dp = direction - u * glm::dot(direction, u);
    const Vec3 mp = m - u * glm::dot(m, u);
    const float qa = glm::dot(dp, dp);
    const float qb = glm::dot(mp, dp);
    const float qc = glm::dot(mp, mp) - capsule.radius * capsule.radius;
    const float disc = qb * qb - qa * qc;
    // A tiny qa means the ray runs along the axis, where only the end spheres can be hit.
    if (qa > Epsilon && disc >= 0.0f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float along = glm::dot(m + direction * t, u);
      // A hit on the endless cylinder counts only between the two ends; past them the spheres
      // decide.
      if (t >= 0.0f && along >= 0.0f && along <= length && t < best) {
        best = t;
        normal = glm::normalize(mp + dp * t);
      }
    }
  }
  if (best == InfiniteDepth()) return false;
  distance = best;
  return true;
}

// Cuts the ray with three pairs of parallel planes. It is inside the box from the last entry to
// the first exit, so an entry later than an exit is a miss.
bool RayBox(const WorldShape& box, const Vec3& origin, const Vec3& direction, float& distance, Vec3& normal) {
  const Quat inverse = glm::inverse(box.rotation);
  const Vec3 o = inverse * (origin - box.a);
  const Vec3 d = inverse * direction;
  float tNear = -InfiniteDepth();
  float tFar = InfiniteDepth();
  Vec3 localNormal{0.0f};
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // A ray parallel to this pair of planes either misses outright or is not limited by them, and
    // dividing by d[i] must be avoided.
    if (std::abs(d[i]) < Epsilon) {
      if (std::abs(o[i]) > h) return false;
      continue;
    }
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The face entered last is the one hit, and its normal faces against the ray. From x = -3
    // along +x towards half extent 1, t1 is 2 and t2 is 4, giving distance 2 and normal -x.
    if (t1 > tNear) {
      tNear = t1;
      localNormal = Vec3(0.0f);
      localNormal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (tNear < 0.0f) return false;  // starts inside or the box is behind
  distance = tNear;
  normal = box.rotation * localNormal;
  return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
  WorldShape s;
  s.kind = Kind::Sphere;
  // Both ends must stay equal: the segment code then treats the core as a point. Whoever moves a
  // shape has to shift a and b together.
  s.a = s.b = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(const Vec3& point0, const Vec3& point1, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = point0;
  s.b = point1;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.a = s.b = center;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

Aabb WorldShape::Bounds() const {
  if (kind != Kind::Box) {
    return {glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius)};
  }
  const glm::mat3 axes = Axes(*this);
  // Each turned axis adds its absolute reach in every world direction. A unit half-extent cube
  // turned 45 degrees about y reaches about 1.414 in x and z, and 1 in y.
  const Vec3 extents = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                       glm::abs(axes[2]) * halfExtents.z;
  return {a - extents, a + extents};
}

// On true the normal is the direction to push `moving` out of `other`, and the depth is how far.
// On false `out` holds nothing to rely on.
bool ComputePenetration(const WorldShape& moving, const WorldShape& other, Penetration& out) {
  using Kind = WorldShape::Kind;
  const bool movingBox = moving.kind == Kind::Box;
  const bool otherBox = other.kind == Kind::Box;
  if (movingBox && otherBox) return BoxVsBox(moving, other, out);
  if (otherBox) return RoundVsBox(moving, other, out);
  if (movingBox) {
    // RoundVsBox treats the round shape as the one that moves, so the roles are swapped and the
    // normal is turned round afterwards.
    if (!RoundVsBox(other, moving, out)) return false;
    out.normal = -out.normal;
    return true;
  }
  return RoundVsRound(moving, other, out);
}

// Gives a yes or no for trigger pairs; the order of a and b does not matter, so no normal needs
// flipping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  const bool aBox = a.kind == Kind::Box;
  const bool bBox = b.kind == Kind::Box;
  if (aBox && bBox) {
    Penetration ignored;
    return BoxVsBox(a, b, ignored);
  }
  if (aBox) return RoundOverlapsBox(b, a);
  if (bBox) return RoundOverlapsBox(a, b);
  float s = 0.0f;
  float t = 0.0f;
  ClosestSegmentSegment(a.a, a.b, b.a, b.b, s, t);
  const Vec3 d = (a.a + (a.b - a.a) * s) - (b.a + (b.b - b.a) * t);
  const float reach = a.radius + b.radius;
  return glm::dot(d, d) < reach * reach;
}

bool RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal) {
  float t = 0.0f;
  Vec3 n{0.0f};
  bool hit = false;
  switch (shape.kind) {
    case WorldShape::Kind::Sphere:
      hit = RaySphere(shape.a, shape.radius, origin, direction, t);
      if (hit) n = glm::normalize(origin + direction * t - shape.a);
      break;
    case WorldShape::Kind::Capsule: hit = RayCapsule(shape, origin, direction, t, n); break;
    case WorldShape::Kind::Box: hit = RayBox(shape, origin, direction, t, n); break;
  }
  // A hit exactly at maxDistance still counts. On a miss the caller's distance and normal are left
  // as they were.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

}  // namespace Engine
