#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Zavrin::Gl {

struct MeshVertex {
  Engine::Vec3 position;
  Engine::Vec3 normal;  // unit length, pointing out of the surface
  Engine::Vec2 uv;
};

/// Triangles as index triples. Seen from outside, (b - a) x (c - a) points along the outward
/// normal; the renderer sets its front-face rule for that, since the world's left-handed axes
/// mirror the picture once on the way to the screen.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// The primitive shapes a renderer may name, with the sizes content is written for:
///   box       1 x 1 x 1 about the origin
///   sphere    diameter 1
///   capsule   diameter 1, 2 tall along Y (hemispheres included)
///   cylinder  diameter 1, 2 tall along Y, capped
///   cone      base diameter 1 at y = -0.5, tip at y = +0.5, capped
///   plane     10 x 10 on XZ facing +Y
///   quad      1 x 1 on XY facing -Z (toward a camera that looks along +Z)
/// The round shapes also come coarser, for when they are small on screen: "sphere-medium",
/// "sphere-low", "capsule-medium", "capsule-low" (same size, fewer segments); and the box
/// finer, "box-fine", each face a 16 x 16 grid, for a box as wide as the ground.
namespace PrimitiveMeshes {
/// The mesh a renderer's mesh name draws: a primitive name as is, anything else "box".
std::string_view Resolve(std::string_view meshName);
bool IsPrimitive(std::string_view meshName);
/// The shape for a name; unknown names give the box.
MeshData Build(std::string_view meshName);
/// Radius of a sphere about the origin that holds the shape a name draws (a composed model's
/// name: the whole model).
float BoundingRadius(std::string_view meshName);
/// The mesh to draw a primitive with when its round outline spans `pixelRadius` pixels on
/// screen: the coarsest whose outline strays less than a pixel from the full shape's there
/// (a shape with no coarser form: itself).
std::string_view ForScreenRadius(std::string_view primitive, float pixelRadius);
/// The longest a face (or a cell of one) of the mesh spans, unscaled: what a colour worked
/// out at the corners has to stretch over.
float FaceSpan(std::string_view meshName);
/// The same shape cut finer where there is such a mesh ("box-fine" for "box"), else itself.
std::string_view Finer(std::string_view primitive);

MeshData Box(int subdivisions = 1);
MeshData Sphere(int segments = 24, int rings = 16);
MeshData Capsule(int segments = 24, int capRings = 8);
MeshData Cylinder(int segments = 24);
MeshData Cone(int segments = 24);
MeshData Plane(int subdivisions = 10);
MeshData Quad();
}  // namespace PrimitiveMeshes

}  // namespace Zavrin::Gl
