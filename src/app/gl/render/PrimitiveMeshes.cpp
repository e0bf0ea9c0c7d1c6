#include "app/gl/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>

#include "app/gl/render/ComposedModels.h"

namespace Zavrin::Gl::PrimitiveMeshes {

namespace {

using Engine::Vec2;
using Engine::Vec3;

constexpr std::array<std::string_view, 7> Names{"box",  "sphere", "capsule", "cylinder",
                                                "cone", "plane",  "quad"};

/// A round shape with fewer segments. A polygon of n sides about a circle of r pixels strays
/// r (1 - cos(pi / n)) pixels from it: under 0.7 of a pixel up to the radius given here. Counts
/// of segments that are multiples of 4 keep the shape's full width along its axes.
struct CoarserShape {
  std::string_view name;
  std::string_view shape;
  int segments;
  int rings;  // the sphere's rings, the capsule's rings per end
  float largestPixelRadius;
};
// The coarsest of each shape first.
constexpr std::array<CoarserShape, 4> Coarser{{
    {"sphere-low", "sphere", 8, 4, 9.0f},
    {"sphere-medium", "sphere", 12, 8, 20.0f},
    {"capsule-low", "capsule", 8, 2, 9.0f},
    {"capsule-medium", "capsule", 12, 4, 20.0f},
}};

// The box with each face cut into a grid, for boxes so large that their fog must change within a
// face (see FaceSpan).
constexpr std::string_view FineBox = "box-fine";
constexpr int FineBoxSubdivisions = 16;

const CoarserShape* FindCoarser(std::string_view name) {
  for (const CoarserShape& coarser : Coarser) {
    if (coarser.name == name) return &coarser;
  }
  return nullptr;
}

/// One ring of a shape turned about the Y axis: its radius and height, and the outward normal
/// in the (radius, height) plane.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;
  float v;  // texture coordinate up the shape
};

std::uint32_t Next(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

/// Turns the profile (bottom to top) about Y into a band of quads; rings of radius 0 (the
/// poles) leave out the triangles that would have no area.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const std::uint32_t first = Next(mesh);
  const std::uint32_t stride = static_cast<std::uint32_t>(segments) + 1;  // the seam is doubled for UVs
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(segments);
      const float angle = u * 2.0f * Engine::Pi;
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      mesh.vertices.push_back({Vec3(p.radius * c, p.y, p.radius * s),
                               glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                               Vec2(u, p.v)});
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const bool bottomIsPole = profile[i].radius == 0.0f;
    const bool topIsPole = profile[i + 1].radius == 0.0f;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + j;
      const std::uint32_t b = a + 1;
      const std::uint32_t d = a + stride;
      const std::uint32_t c = d + 1;
      if (!topIsPole) AddTriangle(mesh, a, d, c);
      if (!bottomIsPole) AddTriangle(mesh, a, c, b);
    }
  }
}

/// A flat disc at height y facing up (+Y) or down.
void AddCap(MeshData& mesh, float radius, float y, bool up, int segments) {
  const std::uint32_t centre = Next(mesh);
  const Vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
  mesh.vertices.push_back({Vec3(0.0f, y, 0.0f), normal, Vec2(0.5f)});
  for (int j = 0; j <= segments; ++j) {
    const float angle = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * Engine::Pi;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mesh.vertices.push_back(
        {Vec3(radius * c, y, radius * s), normal, Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s)});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t a = centre + 1 + j;
    if (up) {
      AddTriangle(mesh, centre, a + 1, a);
    } else {
      AddTriangle(mesh, centre, a, a + 1);
    }
  }
}

/// Quarter circle of a sphere of radius r about height centreY, from latitude `from` to `to`.
void AddArc(std::vector<ProfilePoint>& profile, float r, float centreY, float from, float to, int steps,
            float totalHeight, float bottomY) {
  for (int k = 0; k <= steps; ++k) {
    const float latitude = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
    const float c = std::cos(latitude);
    const float s = std::sin(latitude);
    // The poles are exactly on the axis, so their triangles are recognised and dropped.
    const float radius = std::abs(c) < 1e-6f ? 0.0f : r * c;
    const float y = centreY + r * s;
    profile.push_back({radius, y, Vec2(c, s), (y - bottomY) / totalHeight});
  }
}

}  // namespace

bool IsPrimitive(std::string_view meshName) {
  for (std::string_view name : Names) {
    if (name == meshName) return true;
  }
  return meshName == FineBox || FindCoarser(meshName) != nullptr;
}

float FaceSpan(std::string_view meshName) {
  const std::string_view name = Resolve(meshName);
  if (name == FineBox) return 1.0f / FineBoxSubdivisions;
  if (name == "cylinder") return 2.0f;  // its side is one band, 2 tall
  if (name.starts_with("sphere") || name.starts_with("capsule")) return 0.5f;
  return 1.0f;  // the box's and the quad's faces, the plane's tenths, the cone
}

std::string_view Finer(std::string_view primitive) { return primitive == "box" ? FineBox : primitive; }

std::string_view ForScreenRadius(std::string_view primitive, float pixelRadius) {
  for (const CoarserShape& coarser : Coarser) {
    if (coarser.shape == primitive && pixelRadius <= coarser.largestPixelRadius) return coarser.name;
  }
  return primitive;
}

std::string_view Resolve(std::string_view meshName) { return IsPrimitive(meshName) ? meshName : "box"; }

MeshData Build(std::string_view meshName) {
  const std::string_view name = Resolve(meshName);
  if (const CoarserShape* coarser = FindCoarser(name); coarser != nullptr) {
    return coarser->shape == "sphere" ? Sphere(coarser->segments, coarser->rings)
                                      : Capsule(coarser->segments, coarser->rings);
  }
  if (name == FineBox) return Box(FineBoxSubdivisions);
  if (name == "sphere") return Sphere();
  if (name == "capsule") return Capsule();
  if (name == "cylinder") return Cylinder();
  if (name == "cone") return Cone();
  if (name == "plane") return Plane();
  if (name == "quad") return Quad();
  return Box();
}

float BoundingRadius(std::string_view meshName) {
  if (!IsPrimitive(meshName)) {
    if (const ComposedModel* composed = ComposedModels::Find(meshName); composed != nullptr) {
      return composed->boundingRadius;
    }
  }
  std::string_view name = Resolve(meshName);
  if (const CoarserShape* coarser = FindCoarser(name); coarser != nullptr) name = coarser->shape;
  if (name == FineBox) name = "box";
  if (name == "sphere") return 0.5f;
  if (name == "capsule") return 1.0f;
  if (name == "cylinder") return std::sqrt(1.0f + 0.25f);
  if (name == "cone" || name == "quad") return std::sqrt(0.5f);
  if (name == "plane") return std::sqrt(50.0f);
  return std::sqrt(0.75f);  // the box's corners
}

MeshData Box(int subdivisions) {
  MeshData mesh;
  const int n = subdivisions < 1 ? 1 : subdivisions;
  const std::array<std::pair<Vec3, Vec3>, 6> faces{{
      {Vec3(1, 0, 0), Vec3(0, 0, -1)},
      {Vec3(-1, 0, 0), Vec3(0, 0, 1)},
      {Vec3(0, 1, 0), Vec3(1, 0, 0)},
      {Vec3(0, -1, 0), Vec3(1, 0, 0)},
      {Vec3(0, 0, 1), Vec3(1, 0, 0)},
      {Vec3(0, 0, -1), Vec3(-1, 0, 0)},
  }};
  const std::uint32_t stride = static_cast<std::uint32_t>(n) + 1;
  for (const auto& [normal, u] : faces) {
    // u x v = normal, so the corners below run counter-clockwise about the outward normal.
    const Vec3 v = glm::cross(normal, u);
    const std::uint32_t first = Next(mesh);
    const Vec3 centre = normal * 0.5f;
    for (int j = 0; j <= n; ++j) {
      for (int i = 0; i <= n; ++i) {
        const Vec2 uv(static_cast<float>(i) / static_cast<float>(n),
                      static_cast<float>(j) / static_cast<float>(n));
        mesh.vertices.push_back({centre + u * (uv.x - 0.5f) + v * (uv.y - 0.5f), normal, uv});
      }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
      for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
        const std::uint32_t a = first + j * stride + i;
        AddTriangle(mesh, a, a + 1, a + stride + 1);
        AddTriangle(mesh, a, a + stride + 1, a + stride);
      }
    }
  }
  return mesh;
}

MeshData Sphere(int segments, int rings) {
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.5f, 0.0f, -Engine::Pi / 2, Engine::Pi / 2, rings, 1.0f, -0.5f);
  MeshData mesh;
  AddLathe(mesh, profile, segments);
  return mesh;
}

MeshData Capsule(int segments, int capRings) {
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.5f, -0.5f, -Engine::Pi / 2, 0.0f, capRings, 2.0f, -1.0f);
  // The top half starts with the ring where the straight part ends.
  AddArc(profile, 0.5f, 0.5f, 0.0f, Engine::Pi / 2, capRings, 2.0f, -1.0f);
  MeshData mesh;
  AddLathe(mesh, profile, segments);
  return mesh;
}

MeshData Cylinder(int segments) {
  MeshData mesh;
  AddLathe(mesh, {{0.5f, -1.0f, Vec2(1, 0), 0.0f}, {0.5f, 1.0f, Vec2(1, 0), 1.0f}}, segments);
  AddCap(mesh, 0.5f, -1.0f, false, segments);
  AddCap(mesh, 0.5f, 1.0f, true, segments);
  return mesh;
}

MeshData Cone(int segments) {
  MeshData mesh;
  // The side rises 1 over a radius of 0.5: its normal leans (1, 0.5) in the profile plane.
  const Vec2 slope = glm::normalize(Vec2(1.0f, 0.5f));
  AddLathe(mesh, {{0.5f, -0.5f, slope, 0.0f}, {0.0f, 0.5f, slope, 1.0f}}, segments);
  AddCap(mesh, 0.5f, -0.5f, false, segments);
  return mesh;
}

MeshData Plane(int subdivisions) {
  MeshData mesh;
  const int n = subdivisions < 1 ? 1 : subdivisions;
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float v = static_cast<float>(j) / static_cast<float>(n);
      mesh.vertices.push_back({Vec3(-5.0f + 10.0f * u, 0.0f, -5.0f + 10.0f * v), Vec3(0, 1, 0), Vec2(u, v)});
    }
  }
  const std::uint32_t stride = static_cast<std::uint32_t>(n) + 1;
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
      const std::uint32_t a = j * stride + i;
      const std::uint32_t b = a + 1;
      const std::uint32_t d = a + stride;
      const std::uint32_t c = d + 1;
      AddTriangle(mesh, a, d, c);
      AddTriangle(mesh, a, c, b);
    }
  }
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  const Vec3 normal(0, 0, -1);
  mesh.vertices = {{Vec3(-0.5f, -0.5f, 0), normal, Vec2(0, 0)},
                   {Vec3(0.5f, -0.5f, 0), normal, Vec2(1, 0)},
                   {Vec3(0.5f, 0.5f, 0), normal, Vec2(1, 1)},
                   {Vec3(-0.5f, 0.5f, 0), normal, Vec2(0, 1)}};
  mesh.indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

}  // namespace Zavrin::Gl::PrimitiveMeshes
