/*
 * Holds models composed of several primitive meshes to rules about their shape, colours and
 * batching. The Models table drives the tests that loop over the whole set, so a new model needs a
 * row there. The geometry tests build each part's primitive, move its vertices by the part's local
 * matrix and judge the boxes or distances that result. The later tests add a model to DrawBatches
 * by name and inspect what Finish returns. They set no view on the batches, so parts keep their
 * full-detail meshes and near form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gl/render/ComposedModels.h"
#include "app/gl/render/DrawBatches.h"
#include "app/gl/render/PrimitiveMeshes.h"
#include "app/gl/render/WindowPanes.h"
#include "engine/render/Material.h"

namespace Zavrin::Gl {
namespace {

using Engine::Vec3;
using Engine::Vec4;

/// The box a part's primitive fills, as PrimitiveMeshes builds it, in model space.
void Grow(const ModelPart& part, Vec3& low, Vec3& high) {
  // Widens low and high rather than resetting them, so the caller must start from an inverted box
  // (low 1e9, high -1e9) and may then pass several parts in turn. Moving the vertices themselves,
  // not the corners of the primitive's box, keeps the result tight for rotated parts.
  const MeshData mesh = PrimitiveMeshes::Build(part.mesh);
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p(part.local * Vec4(v.position, 1.0f));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
}

// The determinant says how much the matrix scales volume, so this ranks parts by the size of their
// transformed unit cube, not by the exact volume of a sphere or cone. It serves only for comparing
// parts with each other.
float Volume(const ModelPart& part) { return std::abs(glm::determinant(Engine::Mat4(part.local))); }

// What the tests demand of one model, looked up by name. A row with longAlongZ set must be about
// one unit long in Z, with no other axis longer, and carry its eyes at the +Z end.
struct Expected {
  std::string name;
  bool longAlongZ;  // a swimmer or crawler, head toward +Z
  // Number of parts whose rule is Fixed and whose colour is exactly EyeBlack; 0 means the model
  // may have no such part.
  int eyes;
};

const Expected Models[] = {
    {"shark", true, 2},   {"fish", true, 2},      {"octopus", false, 2},  {"crocodile", true, 2},
    {"whale", true, 2},   {"turtle", true, 2},    {"crab", false, 2},     {"wife", true, 2},
    {"egg", false, 0},    {"building", false, 0}, {"tenement", false, 0}, {"highrise", false, 0},
    {"office", false, 0}, {"door", false, 0},
};

TEST(ComposedModels, EveryNameHasPartsOfPrimitivesThatFitAroundTheOrigin) {
  // Equal counts here, together with the search for each name below, make the two lists hold the
  // same names, since the rows of Models are distinct.
  ASSERT_EQ(ComposedModels::Names().size(), std::size(Models));
  for (const Expected& expected : Models) {
    SCOPED_TRACE(expected.name);
    EXPECT_NE(std::find(ComposedModels::Names().begin(), ComposedModels::Names().end(), expected.name),
              ComposedModels::Names().end());
    // The later tests dereference the result of Find without a check; a missing name is reported
    // here.
    const ComposedModel* model = ComposedModels::Find(expected.name);
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->parts.empty());
    // An inverted box: the first vertex replaces both corners, whatever its position.
    Vec3 low(1e9f);
    Vec3 high(-1e9f);
    for (const ModelPart& part : model->parts) {
      EXPECT_TRUE(PrimitiveMeshes::IsPrimitive(part.mesh)) << part.mesh;
      // A mirroring matrix would turn the part inside out under face culling.
      EXPECT_GT(glm::determinant(Engine::Mat4(part.local)), 0.0f);
      Grow(part, low, high);
    }
    // The sum of low and high is twice the centre, so the tolerance of 0.15 allows a centre up to
    // 0.075 off the origin. A span from -0.45 to 0.55 sums to 0.1 and passes.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(low[axis], -0.6f) << "axis " << axis;
      EXPECT_LE(high[axis], 0.6f) << "axis " << axis;
      EXPECT_NEAR(low[axis] + high[axis], 0.0f, 0.15f) << "centred on axis " << axis;
    }
    const Vec3 size = high - low;
    // Models are about one unit in their largest extent, so the scale of the renderer's matrix is
    // close to the size in the world.
    EXPECT_GT(std::max({size.x, size.y, size.z}), 0.9f);
    if (expected.longAlongZ) {
      EXPECT_NEAR(size.z, 1.0f, 0.05f);
      EXPECT_GE(size.z, std::max(size.x, size.y));
    }
  }
}

TEST(ComposedModels, BoundingRadiusHoldsEveryVertexAndIsWhatCullingUses) {
  for (const Expected& expected : Models) {
    SCOPED_TRACE(expected.name);
    const ComposedModel& model = *ComposedModels::Find(expected.name);
    float farthest = 0.0f;
    for (const ModelPart& part : model.parts) {
      for (const MeshVertex& v : PrimitiveMeshes::Build(part.mesh).vertices) {
        // Measured from the model's origin, not from the middle of its box, because the bounding
        // sphere is centred on the origin.
        farthest = std::max(farthest, glm::length(Vec3(part.local * Vec4(v.position, 1.0f))));
      }
    }
    // A radius shorter than the farthest vertex would let culling drop a model while part of it is
    // still in view. The small slack only absorbs float rounding.
    EXPECT_GE(model.boundingRadius, farthest - 1e-5f);
    EXPECT_LE(model.boundingRadius, farthest * 1.8f);  // loose, yet not the size of the world
    // The lookup by name must give the very value stored in the model, hence the exact comparison.
    EXPECT_EQ(PrimitiveMeshes::BoundingRadius(expected.name), model.boundingRadius);
  }
}

TEST(ComposedModels, BuildingVariantsCoverEachWallWithTheirGridOfPanes) {
  struct Grid {
    const char* name;
    int alongX, alongZ, rows;  // panes across the +-Z walls, across the +-X walls, storeys
  };
  // The walls facing +-X run along Z, so they take the alongZ count. A tenement has 6 * 4 = 24
  // panes on each of these and 3 * 4 = 12 on each +-Z wall, 72 in all.
  const Grid grids[] = {
      {"building", 3, 3, 4}, {"tenement", 3, 6, 4}, {"highrise", 3, 6, 9}, {"office", 6, 6, 8}};
  for (const Grid& grid : grids) {
    SCOPED_TRACE(grid.name);
    const ComposedModel& model = *ComposedModels::Find(grid.name);
    // Panes by the wall they sit on: +X, -X, +Z, -Z.
    std::vector<std::pair<Vec3, Vec3>> walls[4];
    for (const ModelPart& part : model.parts) {
      // In these four models a fixed colour is what marks a pane. Another part with a fixed colour
      // would be taken for one and upset the counts below.
      if (part.colour.rule != PartColour::Rule::Fixed) continue;
      Vec3 low(1e9f), high(-1e9f);
      Grow(part, low, high);
      const Vec3 centre = (low + high) * 0.5f;
      // The walls lie at 0.5 from the origin in X or Z, so a pane's centre must be within 0.02 of
      // one of those planes.
      ASSERT_TRUE(std::abs(std::abs(centre.x) - 0.5f) < 0.02f || std::abs(std::abs(centre.z) - 0.5f) < 0.02f)
          << "a pane away from every wall";
      // X is tested first, then the sign picks the side: a centre at x = -0.5 gives index 1, one
      // at z = 0.5 with x well inside gives index 2.
      const int wall =
          std::abs(std::abs(centre.x) - 0.5f) < 0.02f ? (centre.x > 0 ? 0 : 1) : (centre.z > 0 ? 2 : 3);
      walls[wall].push_back({low, high});
      // Within its wall, clear of the corners and the roof.
      for (int axis : {0, 1, 2}) {
        // The extra 0.02 leaves room for a pane to stand out from its wall. Height gets no such
        // room below, so panes end short of the roof and the ground.
        EXPECT_GE(low[axis], -0.52f);
        EXPECT_LE(high[axis], 0.52f);
      }
      EXPECT_LT(high.y, 0.5f);
      EXPECT_GT(low.y, -0.5f);
    }
    // Same order as walls: +X, -X, +Z, -Z.
    const int expected[4] = {grid.alongZ * grid.rows, grid.alongZ * grid.rows, grid.alongX * grid.rows,
                             grid.alongX * grid.rows};
    for (int wall = 0; wall < 4; ++wall) {
      SCOPED_TRACE(wall);
      ASSERT_EQ(static_cast<int>(walls[wall].size()), expected[wall]);
      // No two panes of a wall overlap: more panes are smaller panes.
      for (std::size_t i = 0; i < walls[wall].size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a pane with itself.
        for (std::size_t j = i + 1; j < walls[wall].size(); ++j) {
          const auto& [lowA, highA] = walls[wall][i];
          const auto& [lowB, highB] = walls[wall][j];
          // Two boxes are apart as soon as one axis separates them. Using <= lets panes share an
          // edge: x from 0 to 0.1 beside x from 0.1 to 0.2 counts as apart.
          const bool apart = highA.x <= lowB.x || highB.x <= lowA.x || highA.y <= lowB.y ||
                             highB.y <= lowA.y || highA.z <= lowB.z || highB.z <= lowA.z;
          EXPECT_TRUE(apart) << i << " and " << j;
        }
      }
    }
  }
}

// Far off a block is flat walls wearing the panes as a texture: at every pane's centre the
// texture holds that pane's colour, lit or dark as the near block has it, and between panes it
// is clear, so the wall's own colour shows.
TEST(ComposedModels, FarBlocksPaintEachPaneWhereTheNearBlockHasIt) {
  // Four bytes a texel, red, green, blue and alpha, for a square image.
  std::vector<unsigned char> texture(static_cast<std::size_t>(WindowPanes::TextureSize) *
                                     WindowPanes::TextureSize * 4);
  WindowPanes::Pixels(texture.data());
  // The texel a quad's texture shows at a model-space point on it.
  const auto sample = [&](const ModelPart& quad, const Vec3& point) {
    // Undoing the wall's matrix brings the point into the quad's own space, where the quad spans
    // -0.5 to 0.5 in X and Y at Z = 0. A Z other than 0 means that the point is not in the plane
    // of that wall.
    const Vec3 local(glm::inverse(quad.local) * Vec4(point, 1.0f));
    EXPECT_NEAR(local.z, 0.0f, 1e-4f);
    // Shifts the local position to 0..1, then applies scale (zw) and offset (xy). With a scale of
    // 3 and no offset, local x = 0 gives s = 1.5, the middle of the second repeat.
    const float s = (local.x + 0.5f) * quad.uvTransform.z + quad.uvTransform.x;
    const float t = (local.y + 0.5f) * quad.uvTransform.w + quad.uvTransform.y;
    // Dropping the whole part repeats the texture, so 1.5 and 0.5 reach the same texel. The
    // nearest texel is read without filtering, which keeps colours exact.
    const auto texel = [](float coordinate) {
      return static_cast<int>((coordinate - std::floor(coordinate)) * WindowPanes::TextureSize);
    };
    // Rows follow t and columns follow s, at four bytes a texel.
    const std::size_t at =
        (static_cast<std::size_t>(texel(t)) * WindowPanes::TextureSize + static_cast<std::size_t>(texel(s))) *
        4;
    return Vec4(texture[at], texture[at + 1], texture[at + 2], texture[at + 3]) / 255.0f;
  };
  for (const char* name : {"building", "tenement", "highrise", "office"}) {
    SCOPED_TRACE(name);
    const ComposedModel& model = *ComposedModels::Find(name);
    ASSERT_FALSE(model.farParts.empty());
    EXPECT_GT(model.farDetail, 0.0f);
    int panes = 0;
    for (const ModelPart& pane : model.parts) {
      if (pane.colour.rule != PartColour::Rule::Fixed) continue;
      // The matrix columns describe the pane: the fourth is its centre, the third its outward
      // direction once normalised, and the first its width.
      const Vec3 centre(pane.local[3]);
      const Vec3 out = glm::normalize(Vec3(pane.local[2]));
      const Vec3 across(pane.local[0]);  // as long as the pane is wide
      const ModelPart* wall = nullptr;
      // A far wall faces along its quad's local -Z. The w of 0 leaves out the translation, and a
      // dot product above 0.99 accepts about 8 degrees of difference, far less than the right
      // angle between neighbouring walls.
      for (const ModelPart& part : model.farParts) {
        if (part.decal == WindowPanes::TextureName &&
            glm::dot(glm::normalize(Vec3(part.local * Vec4(0, 0, -1, 0))), out) > 0.99f)
          wall = &part;
      }
      ASSERT_NE(wall, nullptr) << "no far wall faces the way pane " << panes << " does";
      // The wall has to take the material's colour, because that is what shows through the clear
      // texels between panes.
      EXPECT_EQ(wall->colour.rule, PartColour::Rule::Material);
      const Vec4 shown = sample(*wall, centre);
      EXPECT_NEAR(shown.a, 1.0f, 1e-3f) << "pane " << panes;
      // The texture stores bytes, in steps of about 0.004, so the match can only be close.
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(shown[c], pane.colour.fixed[c], 0.01f) << "pane " << panes;
      // Past the pane's edge, short of the next pane: the wall.
      const Vec3 between = centre + across * (0.5f + (1.0f / WindowPanes::Width - 1.0f) * 0.4f);
      EXPECT_EQ(sample(*wall, between).a, 0.0f) << "pane " << panes;
      ++panes;
    }
    // Without panes the loop would check nothing and still pass.
    EXPECT_GT(panes, 0);
  }
}

TEST(ComposedModels, TheLargestPartWearsTheSkinAndEyesStayBlackLookingForward) {
  // The second skin is half transparent, to show that alpha is carried over as well as colour.
  const Vec4 skins[] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.3f, 0.8f, 0.5f}};
  for (const Expected& expected : Models) {
    SCOPED_TRACE(expected.name);
    const ComposedModel& model = *ComposedModels::Find(expected.name);
    const auto largest =
        std::max_element(model.parts.begin(), model.parts.end(),
                         [](const ModelPart& a, const ModelPart& b) { return Volume(a) < Volume(b); });
    int eyes = 0;
    for (const Vec4& skin : skins) {
      // Exact equality: the largest part must pass the skin through unchanged.
      EXPECT_EQ(largest->colour.Apply(skin), skin);
      // Counted afresh for each skin, or two eyes under two skins would add up to 4.
      eyes = 0;
      for (const ModelPart& part : model.parts) {
        const Vec4 colour = part.colour.Apply(skin);
        EXPECT_EQ(colour.a, skin.a) << "a part of the model would not fade with it";
        // Other fixed colours are allowed; they just do not count as eyes.
        if (part.colour.rule != PartColour::Rule::Fixed || part.colour.fixed != ModelColours::EyeBlack)
          continue;
        ++eyes;
        EXPECT_EQ(Vec3(colour), ModelColours::EyeBlack);
        if (expected.longAlongZ) {
          EXPECT_GT(part.local[3].z, 0.15f) << "eyes belong at the head, toward +Z";
        }
      }
    }
    EXPECT_EQ(eyes, expected.eyes);
  }
}

TEST(ComposedModels, ShadesFollowTheSkinAndFixedColoursIgnoreIt) {
  const Vec4 skin(0.4f, 0.6f, 0.2f, 0.8f);
  struct Case {
    PartColour colour;
    Vec4 expected;
  };
  // Lighter at 0.5 goes halfway to white, so 0.4 becomes 0.7; Darker at 0.5 goes halfway to black,
  // so 0.4 becomes 0.2. Alpha stays 0.8 under each rule, also for Fixed.
  const Case cases[] = {
      {{PartColour::Rule::Material, 0.0f, Vec3(0.0f)}, skin},
      {{PartColour::Rule::Lighter, 0.5f, Vec3(0.0f)}, {0.7f, 0.8f, 0.6f, 0.8f}},
      {{PartColour::Rule::Darker, 0.5f, Vec3(0.0f)}, {0.2f, 0.3f, 0.1f, 0.8f}},
      {{PartColour::Rule::Fixed, 0.0f, WindowPanes::LitColour}, Vec4(WindowPanes::LitColour, 0.8f)},
  };
  for (const Case& c : cases) {
    const Vec4 got = c.colour.Apply(skin);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << "rule " << static_cast<int>(c.colour.rule);
  }
}

// Distinct mesh names of the near parts. The batching tests use the size of this set as the upper
// limit on draws, since parts with the same mesh and texture can share one.
std::set<std::string> PrimitivesOf(const ComposedModel& model) {
  std::set<std::string> meshes;
  for (const ModelPart& part : model.parts) meshes.emplace(part.mesh);
  return meshes;
}

TEST(ComposedModels, AHundredSharksAreOneDrawPerPrimitiveTheyUse) {
  const ComposedModel& shark = *ComposedModels::Find("shark");
  DrawBatches batches;
  for (int i = 0; i < 100; ++i) {
    Engine::Material skin;
    skin.color = Vec4(static_cast<float>(i) / 100.0f, 0.4f, 0.6f, 1.0f);
    const Engine::Mat4 at = glm::translate(Engine::Mat4(1.0f), Vec3(static_cast<float>(i), 0.0f, 3.0f));
    batches.Add("shark", &skin, at, static_cast<float>(i));
  }
  // Read before Finish, which empties the batches and sets the count back to 0.
  EXPECT_EQ(batches.InstanceCount(), 100 * shark.parts.size());
  const std::vector<DrawBatch> drawn = batches.Finish();
  EXPECT_LE(drawn.size(), PrimitivesOf(shark).size());
  // Few draws alone could also mean lost parts, so the instances are added up again after merging.
  std::size_t instances = 0;
  for (const DrawBatch& batch : drawn) {
    EXPECT_TRUE(PrimitiveMeshes::IsPrimitive(batch.key.mesh));
    instances += batch.instances.size();
  }
  EXPECT_EQ(instances, 100 * shark.parts.size());
}

TEST(ComposedModels, PartsAreDrawnWhereTheRendererIsInTheColoursTheirRulesGive) {
  Engine::Material skin;
  skin.color = Vec4(0.2f, 0.5f, 0.9f, 1.0f);
  skin.mainTexture = "Textures/SharkSkin";
  skin.mainTextureOffset = {0.5f, 0.0f};
  // Scales first and moves afterwards, so a part at local p ends up at (4, -2, 7) + 3p. An eye at
  // least 0.15 forward therefore lies beyond z = 7.
  const Engine::Mat4 at = glm::scale(glm::translate(Engine::Mat4(1.0f), Vec3(4.0f, -2.0f, 7.0f)), Vec3(3.0f));
  DrawBatches batches;
  batches.Add("shark", &skin, at, 10.0f);
  const ComposedModel& shark = *ComposedModels::Find("shark");
  int eyes = 0;
  int body = 0;
  for (const DrawBatch& batch : batches.Finish()) {
    for (const InstanceData& instance : batch.instances) {
      const Vec3 centre(instance.model[3]);
      EXPECT_LE(glm::length(centre - Vec3(4.0f, -2.0f, 7.0f)), 3.0f * shark.boundingRadius);
      if (Vec3(instance.color) == ModelColours::EyeBlack) {
        ++eyes;
        // Details of their own colour show no texture; a shared one would tint the eyes.
        EXPECT_EQ(batch.key.texture, "");
        EXPECT_GT(centre.z, 7.0f);
      }
      // Only parts that take the material's colour unchanged match exactly, and those must carry
      // its texture, offset and scale too.
      if (instance.color == skin.color) {
        ++body;
        EXPECT_EQ(batch.key.texture, "Textures/SharkSkin");
        EXPECT_EQ(instance.uvTransform, Vec4(0.5f, 0.0f, 1.0f, 1.0f));
      }
    }
  }
  EXPECT_EQ(eyes, 2);
  EXPECT_GE(body, 1);
}

TEST(ComposedModels, TransparentModelsStayTogetherInDepthOrder) {
  Engine::Material glass;
  glass.color = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
  glass.SetTransparent(true);
  const auto at = [](float z) { return glm::translate(Engine::Mat4(1.0f), Vec3(0.0f, 0.0f, z)); };
  DrawBatches batches;
  // The nearer fish is added first, so keeping the order of adding would fail the depth check
  // below.
  batches.Add("fish", &glass, at(5.0f), 5.0f);
  batches.Add("fish", &glass, at(20.0f), 20.0f);
  const ComposedModel& fish = *ComposedModels::Find("fish");
  const std::vector<DrawBatch> drawn = batches.Finish();
  // Each fish may need one draw per primitive, but no more: parts of one fish that share a mesh
  // have to be grouped even if other parts stand between them in its list.
  EXPECT_LE(drawn.size(), 2 * PrimitivesOf(fish).size());
  // Every part of the farther fish is blended before any part of the nearer one.
  std::vector<float> depths;
  for (const DrawBatch& batch : drawn) {
    EXPECT_TRUE(batch.key.transparent);
    for (const InstanceData& instance : batch.instances) {
      EXPECT_EQ(instance.color.a, 0.5f);
      depths.push_back(instance.model[3].z);
    }
  }
  ASSERT_EQ(depths.size(), 2 * fish.parts.size());
  // Parts stay within about 0.6 of their fish, so a depth above 12 can only belong to the one at
  // 20. The first half of the instances must be that fish and the second half the other.
  for (std::size_t i = 0; i < depths.size(); ++i) {
    EXPECT_EQ(depths[i] > 12.0f, i < fish.parts.size()) << "instance " << i;
  }
}

TEST(ComposedModels, UnknownNamesStillDrawOneBox) {
  // Names must match in full and in case, so neither a capital letter nor an added plural finds
  // the shark.
  for (const char* name : {"Shark", "sharks", "", "SunkenShip"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ComposedModels::Find(name), nullptr);
    DrawBatches batches;
    batches.Add(name, nullptr, Engine::Mat4(1.0f), 1.0f);
    const std::vector<DrawBatch> drawn = batches.Finish();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].key.mesh, "box");
    EXPECT_EQ(drawn[0].instances.size(), 1u);
    // Culling must use the radius of the box that is drawn in place of the unknown name.
    EXPECT_EQ(PrimitiveMeshes::BoundingRadius(name), PrimitiveMeshes::BoundingRadius("box"));
  }
}

}  // namespace
}  // namespace Zavrin::Gl
