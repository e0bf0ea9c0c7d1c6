/*
 * Checks the generated primitive meshes: counts, extents, normals, winding, the choice of coarser
 * versions and the fallback to the box. The Shapes table feeds the first two tests, so a new shape
 * needs a row to be covered by them. Winding is tested twice, against the vertex normals in model
 * space and then on screen through a real camera, because culling depends on both agreeing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/gl/render/PrimitiveMeshes.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Zavrin::Gl {
namespace {

using Engine::Vec3;

// Expected vertex and index counts and the exact corners of the bounding box for one mesh name.
struct Shape {
  std::string name;
  std::size_t vertices;
  std::size_t indices;
  Vec3 min;
  Vec3 max;
};

// Round shapes repeat the first column of vertices at the seam: the sphere has 17 rows of 24 + 1.
// Its 16 bands of 24 cells would give 768 triangles, but the cells at the two poles need one each
// instead of two, which leaves 720. Each cylinder cap has 25 rim vertices and a centre, and a
// box-fine face is a grid of 16 by 16 cells.
const Shape Shapes[] = {
    {"box", 24, 36, Vec3(-0.5f), Vec3(0.5f)},
    {"sphere", 17 * 25, 720 * 3, Vec3(-0.5f), Vec3(0.5f)},
    {"capsule", 18 * 25, 768 * 3, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)},
    {"cylinder", 2 * 25 + 2 * 26, 96 * 3, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)},
    {"cone", 2 * 25 + 26, 48 * 3, Vec3(-0.5f), Vec3(0.5f)},
    {"plane", 121, 200 * 3, Vec3(-5.0f, 0.0f, -5.0f), Vec3(5.0f, 0.0f, 5.0f)},
    {"quad", 4, 6, Vec3(-0.5f, -0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.0f)},
    // The finer box and the coarser round shapes keep their size.
    {"box-fine", 6 * 17 * 17, 6 * 16 * 16 * 2 * 3, Vec3(-0.5f), Vec3(0.5f)},
    {"sphere-medium", 9 * 13, 168 * 3, Vec3(-0.5f), Vec3(0.5f)},
    {"sphere-low", 5 * 9, 48 * 3, Vec3(-0.5f), Vec3(0.5f)},
    {"capsule-medium", 10 * 13, 192 * 3, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)},
    {"capsule-low", 6 * 9, 64 * 3, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)},
};

TEST(PrimitiveMeshes, EachShapeHasItsSizeCountsAndOutwardUnitNormals) {
  for (const Shape& shape : Shapes) {
    SCOPED_TRACE(shape.name);
    const MeshData mesh = PrimitiveMeshes::Build(shape.name);
    EXPECT_EQ(mesh.vertices.size(), shape.vertices);
    // Stops this test at a wrong index count, while a wrong vertex count is reported and the test
    // goes on.
    ASSERT_EQ(mesh.indices.size(), shape.indices);
    Vec3 low(1e9f);
    Vec3 high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      // Every shape is convex about its origin, so normals never point back toward it.
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-5f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(low[axis], shape.min[axis], 1e-5f);
      EXPECT_NEAR(high[axis], shape.max[axis], 1e-5f);
    }
  }
}

TEST(PrimitiveMeshes, TrianglesWindAboutTheirOutwardNormalAndHaveArea) {
  for (const Shape& shape : Shapes) {
    SCOPED_TRACE(shape.name);
    const MeshData mesh = PrimitiveMeshes::Build(shape.name);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      // Checked before use, because an index past the end would read outside the vertex array.
      ASSERT_LT(mesh.indices[i], mesh.vertices.size());
      ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      // This cross product points to the side from which a, b, c run counter-clockwise, and its
      // length is twice the triangle's area.
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << i / 3 << " has no area";
      // Only the sign matters, so the three normals are summed without averaging.
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(PrimitiveMeshes, RoundShapesGrowCoarserOnlyWhereTheOutlineStaysWithinAPixel) {
  struct Case {
    std::string shape;
    // Radius in pixels that the shape covers on screen.
    float pixelRadius;
    std::string drawn;
  };
  // Pairs of values enclose each switch: the full sphere gives way between 20.5 and 20 pixels, the
  // medium one between 9.5 and 9. A 12-sided outline strays from its circle by r * (1 - cos 15°),
  // about 0.68 pixels at 20, and an 8-sided one by r * (1 - cos 22.5°), about 0.69 at 9. Shapes
  // without coarser versions, and names that are already coarse, come back unchanged.
  const Case cases[] = {
      {"sphere", 300.0f, "sphere"},       {"sphere", 20.5f, "sphere"},
      {"sphere", 20.0f, "sphere-medium"}, {"sphere", 9.5f, "sphere-medium"},
      {"sphere", 9.0f, "sphere-low"},     {"sphere", 0.0f, "sphere-low"},
      {"capsule", 50.0f, "capsule"},      {"capsule", 12.0f, "capsule-medium"},
      {"capsule", 1.0f, "capsule-low"},   {"box", 1.0f, "box"},
      {"cylinder", 1.0f, "cylinder"},     {"sphere-low", 300.0f, "sphere-low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape + " at " + std::to_string(c.pixelRadius) + " px");
    EXPECT_EQ(PrimitiveMeshes::ForScreenRadius(c.shape, c.pixelRadius), c.drawn);
    // A coarser name must be a primitive in its own right, or it would resolve to the box.
    EXPECT_EQ(PrimitiveMeshes::Resolve(c.drawn), c.drawn);
    // Equal radii keep culling independent of the level of detail chosen.
    EXPECT_FLOAT_EQ(PrimitiveMeshes::BoundingRadius(c.drawn), PrimitiveMeshes::BoundingRadius(c.shape));
  }
}

TEST(PrimitiveMeshes, UnknownNamesDrawTheBox) {
  EXPECT_EQ(PrimitiveMeshes::Resolve("Zavrin9001Model"), "box");
  EXPECT_EQ(PrimitiveMeshes::Resolve(""), "box");
  EXPECT_EQ(PrimitiveMeshes::Resolve("cone"), "cone");
  EXPECT_FALSE(PrimitiveMeshes::IsPrimitive("Sphere"));  // names are case-sensitive
  EXPECT_EQ(PrimitiveMeshes::Build("teapot").indices.size(), PrimitiveMeshes::Box().indices.size());
}

// The renderer culls with clockwise front faces: the world's left-handed axes reach the screen
// mirrored. A face turned toward the camera must therefore wind clockwise in normalised device
// coordinates, one turned away counter-clockwise, or every solid would show its inside.
TEST(PrimitiveMeshes, FacesTowardTheCameraWindClockwiseOnScreen) {
  Engine::World world;
  Engine::Object& eye = world.CreateObject("Eye");
  eye.GetTransform().SetLocalPosition(Vec3(0.3f, 0.8f, -4.0f));
  // Turns the camera toward the origin, where the meshes are. The position off the axes lets it
  // see more than one side of the box.
  eye.GetTransform().SetLocalRotation(Engine::LookRotation(-eye.GetTransform().GetLocalPosition()));
  const Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
  const Engine::Mat4 viewProjection = camera.GetProjectionMatrix(16.0f / 9.0f) * camera.GetViewMatrix();
  const Vec3 eyePosition = eye.GetTransform().GetPosition();
  for (const char* name : {"box", "sphere", "quad"}) {
    SCOPED_TRACE(name);
    const MeshData mesh = PrimitiveMeshes::Build(name);
    int toward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      Engine::Vec2 screen[3];
      Vec3 normal(0.0f);
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& v = mesh.vertices[mesh.indices[i + k]];
        const Engine::Vec4 clip = viewProjection * Engine::Vec4(v.position, 1.0f);
        // Dividing by w gives normalised device coordinates. The meshes lie well in front of the
        // camera, so w is not near zero.
        screen[k] = Engine::Vec2(clip) / clip.w;
        normal += v.normal;
      }
      const Vec3 centre = mesh.vertices[mesh.indices[i]].position;
      const float facing = glm::dot(glm::normalize(normal), glm::normalize(eyePosition - centre));
      // Twice the signed area on screen, positive for counter-clockwise with Y up: (0,0), (1,0),
      // (0,1) gives 1, and swapping the last two gives -1.
      const float area = (screen[1].x - screen[0].x) * (screen[2].y - screen[0].y) -
                         (screen[2].x - screen[0].x) * (screen[1].y - screen[0].y);
      // Near edge-on the sign of either value can flip through rounding or the smoothed normals of
      // the sphere, so such triangles decide nothing.
      if (std::abs(facing) < 0.05f || std::abs(area) < 1e-7f) continue;  // seen edge-on
      if (facing > 0.0f) ++toward;
      EXPECT_EQ(area<0.0f, facing> 0.0f) << "triangle " << i / 3;
    }
    // Makes sure that at least one triangle facing the camera was really compared.
    EXPECT_GT(toward, 0);
  }
}

}  // namespace
}  // namespace Zavrin::Gl
