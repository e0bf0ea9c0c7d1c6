#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/gl/render/ComposedModels.h"
#include "app/gl/render/DrawBatches.h"
#include "app/gl/render/WindowPanes.h"
#include "engine/render/Material.h"

namespace Zavrin::Gl {
namespace {

Engine::Material Coloured(const Engine::Vec4& color, std::string texture = "") {
  Engine::Material material;
  material.color = color;
  material.mainTexture = std::move(texture);
  return material;
}

Engine::Mat4 At(float z) { return glm::translate(Engine::Mat4(1.0f), Engine::Vec3(0.0f, 0.0f, z)); }

TEST(DrawBatches, RenderersOfOneMeshAndTextureShareADrawWhateverTheirColour) {
  DrawBatches batches;
  const Engine::Material red = Coloured({1, 0, 0, 1});
  const Engine::Material blue = Coloured({0, 0, 1, 1});
  const Engine::Material sea = Coloured({1, 1, 1, 1}, "Textures/Sea");
  batches.Add("box", &red, At(1), 1);
  batches.Add("sphere", &red, At(2), 2);
  batches.Add("box", &blue, At(3), 3);
  batches.Add("SunkenShip", &blue, At(4), 4);  // not a primitive: drawn as a box
  batches.Add("box", &sea, At(5), 5);
  batches.Add("box", nullptr, At(6), 6);
  EXPECT_EQ(batches.InstanceCount(), 6u);
  const std::vector<DrawBatch> drawn = batches.Finish();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].key, (BatchKey{"box", "", false, false}));
  ASSERT_EQ(drawn[0].instances.size(), 4u);
  EXPECT_EQ(drawn[0].instances[1].color, Engine::Vec4(0, 0, 1, 1));
  EXPECT_EQ(drawn[0].instances[3].color, Engine::Vec4(1));  // no material: plain white
  EXPECT_EQ(drawn[0].instances[2].model, At(4));
  EXPECT_EQ(drawn[1].key, (BatchKey{"sphere", "", false, false}));
  EXPECT_EQ(drawn[2].key, (BatchKey{"box", "Textures/Sea", false, false}));
  EXPECT_EQ(batches.InstanceCount(), 0u);  // finishing starts the next camera afresh
}

TEST(DrawBatches, TextureOffsetAndScaleTravelWithTheInstance) {
  Engine::Material water = Coloured({1, 1, 1, 0.5f}, "Textures/Water");
  water.mainTextureOffset = {0.25f, 0.5f};
  water.mainTextureScale = {2.0f, 4.0f};
  const InstanceData instance = DrawBatches::InstanceOf(&water, At(0));
  EXPECT_EQ(instance.uvTransform, Engine::Vec4(0.25f, 0.5f, 2.0f, 4.0f));
  EXPECT_EQ(instance.color.a, 0.5f);
}

TEST(DrawBatches, TransparentRenderersComeLastFarthestFirstAndMergeOnlyWithNeighbours) {
  DrawBatches batches;
  Engine::Material glass = Coloured({1, 1, 1, 0.4f});
  glass.SetTransparent(true);
  Engine::Material bubble = glass;
  bubble.mainTexture = "Textures/Bubble";
  const Engine::Material rock = Coloured({0.3f, 0.3f, 0.3f, 1});
  batches.Add("quad", &glass, At(10), 10);
  batches.Add("quad", &glass, At(30), 30);
  batches.Add("box", &rock, At(5), 5);
  batches.Add("quad", &bubble, At(20), 20);
  batches.Add("quad", &glass, At(25), 25);
  const std::vector<DrawBatch> drawn = batches.Finish();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_FALSE(drawn[0].key.transparent);
  // 30 and 25 are neighbours in depth order and share a key; 20 lies between 25 and 10.
  EXPECT_EQ(drawn[1].key, (BatchKey{"quad", "", true, false}));
  ASSERT_EQ(drawn[1].instances.size(), 2u);
  EXPECT_EQ(drawn[1].instances[0].model, At(30));
  EXPECT_EQ(drawn[1].instances[1].model, At(25));
  EXPECT_EQ(drawn[2].key.texture, "Textures/Bubble");
  EXPECT_EQ(drawn[3].instances.front().model, At(10));
}

TEST(DrawBatches, AThousandRenderersOfAFewLooksAreAFewDraws) {
  DrawBatches batches;
  const char* meshes[] = {"box", "sphere", "capsule", "cone", "plane"};
  for (int i = 0; i < 1000; ++i) {
    const Engine::Material material = Coloured({i / 1000.0f, 0.5f, 0.5f, 1});
    batches.Add(meshes[i % 5], &material, At(static_cast<float>(i)), static_cast<float>(i));
  }
  EXPECT_EQ(batches.Finish().size(), 5u);
}

Engine::Mat4 Scaled(const Engine::Vec3& position, const Engine::Vec3& scale) {
  return glm::scale(glm::translate(Engine::Mat4(1.0f), position), scale);
}

// A camera at the origin looking along -Z in GL's eye space (depth is -z) with 500 pixels per
// unit at unit depth: a unit sphere (radius 0.5) spans 250 / depth pixels.
const Engine::Mat4 Projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
const float ViewportHeight = 1000.0f * std::tan(glm::radians(30.0f));  // 500 px a unit at depth 1

TEST(DrawBatches, RoundShapesSmallOnScreenDrawCoarserAndOthersKeepTheirMesh) {
  struct Case {
    const char* mesh;
    Engine::Mat4 model;
    const char* drawn;
  };
  const Case cases[] = {
      {"sphere", Scaled({0, 0, -5}, Engine::Vec3(1)), "sphere"},           // 50 px
      {"sphere", Scaled({0, 0, -20}, Engine::Vec3(1)), "sphere-medium"},   // 12.5 px
      {"sphere", Scaled({0, 0, -100}, Engine::Vec3(1)), "sphere-low"},     // 2.5 px
      {"sphere", Scaled({0, 0, -100}, {1, 1, 20}), "sphere"},              // a long one, by its length
      {"sphere", Scaled({0, 0, 0.2f}, Engine::Vec3(1)), "sphere"},         // behind the eye
      {"capsule", Scaled({30, 0, -100}, Engine::Vec3(1)), "capsule-low"},  // beside the view too
      {"box", Scaled({0, 0, -100}, Engine::Vec3(1)), "box"},               // no coarser box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    DrawBatches batches;
    batches.SetView(Engine::Mat4(1.0f), Projection, ViewportHeight);
    batches.Add(c.mesh, nullptr, c.model, 1.0f);
    const std::vector<DrawBatch> drawn = batches.Finish();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].key.mesh, c.drawn);
  }
  DrawBatches fullDetail;  // no view: as the content says
  const Engine::Material water = Coloured({1, 1, 1, 1}, "Textures/Water");
  fullDetail.Add("plane", &water, Scaled({0, 0, -50}, Engine::Vec3(20)), 50.0f);
  EXPECT_FALSE(fullDetail.Finish()[0].key.wide) << "a textured thing keeps its fog per pixel anyway";
  fullDetail.Add("sphere", nullptr, Scaled({0, 0, -100}, Engine::Vec3(1)), 100.0f);
  EXPECT_EQ(fullDetail.Finish()[0].key.mesh, "sphere");
}

// A model's parts are judged one by one: a near fish keeps its body round but its small eyes
// need fewer triangles; far away all of it does.
TEST(DrawBatches, AModelsSmallPartsDrawCoarserThanItsLargeOnes) {
  const Engine::Mat4 orthographic(1.0f);  // a size on screen that does not shrink with depth
  DrawBatches batches;
  batches.SetView(Engine::Mat4(1.0f), orthographic, 800.0f);  // 400 pixels a unit
  const Engine::Material skin = Coloured({0.3f, 0.5f, 0.9f, 1});
  batches.Add("fish", &skin, Engine::Mat4(1.0f), 1.0f);
  std::vector<std::string> spheres;
  for (const DrawBatch& batch : batches.Finish()) {
    if (batch.key.mesh.starts_with("sphere")) spheres.push_back(batch.key.mesh);
  }
  EXPECT_NE(std::find(spheres.begin(), spheres.end(), "sphere"), spheres.end());
  EXPECT_NE(std::find(spheres.begin(), spheres.end(), "sphere-medium"), spheres.end());
  batches.SetView(Engine::Mat4(1.0f), orthographic, 20.0f);
  batches.Add("fish", &skin, Engine::Mat4(1.0f), 1.0f);
  for (const DrawBatch& batch : batches.Finish()) {
    if (batch.key.mesh.starts_with("sphere")) {
      EXPECT_EQ(batch.key.mesh, "sphere-low");
    }
  }
}

// Nearer things first, so what they hide is never shaded; a thing is as far as the far side of
// its bounding sphere, so the wide ground under everything comes after what stands on it. Without
// a view the order is that of the keys' first appearance (the tests above).
TEST(DrawBatches, WithAViewOpaqueThingsGoFrontToBackByTheirFarSide) {
  DrawBatches batches;
  batches.SetView(Engine::Mat4(1.0f), Projection, ViewportHeight);
  const Engine::Material stone = Coloured({0.5f, 0.5f, 0.5f, 1});
  Engine::Material glass = Coloured({1, 1, 1, 0.5f});
  glass.SetTransparent(true);
  const Engine::Mat4 slab = Scaled({0, -1, -15}, {20, 1, 20});  // centre 15 away, far side 32
  const Engine::Mat4 ground = Scaled({0, -1, -20}, {200, 2, 200});
  const Engine::Mat4 tower = Scaled({0, 0, -60}, Engine::Vec3(100.0f));  // far side 172, ground's 193
  batches.Add("box", &stone, ground, 20.0f);
  batches.Add("cylinder", &stone, tower, 60.0f);
  batches.Add("box", &stone, slab, 15.0f);
  batches.Add("box", &stone, At(-30), 30.0f);
  batches.Add("quad", &glass, At(-1), 1.0f);  // transparent: still last
  batches.Add("cone", &stone, At(-40), 40.0f);
  batches.Add("box", &stone, At(-10), 10.0f);
  const std::vector<DrawBatch> drawn = batches.Finish();
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].key, (BatchKey{"box", "", false, false}));
  ASSERT_EQ(drawn[0].instances.size(), 3u);
  EXPECT_EQ(drawn[0].instances[0].model, At(-10));
  EXPECT_EQ(drawn[0].instances[1].model, At(-30));
  EXPECT_EQ(drawn[0].instances[2].model, slab);
  EXPECT_EQ(drawn[1].key.mesh, "cone");
  // A face 200 units long is too long for fog worked out at its corners: the tower's side
  // keeps its fog per pixel, the ground is cut finer; each a batch of its own, last.
  EXPECT_EQ(drawn[2].key, (BatchKey{"cylinder", "", false, true}));
  EXPECT_EQ(drawn[3].key, (BatchKey{"box-fine", "", false, false}));
  EXPECT_EQ(drawn[3].instances[0].model, ground);
  EXPECT_TRUE(drawn[4].key.transparent);

  // The batch whose nearest instance is nearest goes first.
  batches.Add("box", &stone, At(-50), 50.0f);
  batches.Add("cone", &stone, At(-5), 5.0f);
  const std::vector<DrawBatch> again = batches.Finish();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].key.mesh, "cone");
}

// A block near the camera shows its panes as boxes; one whose panes would stand out of its
// walls by under a pixel or two is its far walls with the panes painted on.
TEST(DrawBatches, BlocksFarOffDrawTheirFlatWallsInsteadOfEveryPane) {
  const Engine::Material stone = Coloured({0.5f, 0.45f, 0.4f, 1});
  const ComposedModel& office = *ComposedModels::Find("office");
  struct Case {
    float depth;
    bool far;
  };
  // A 10-unit block's panes stand out 0.1: 50 px / nearest depth, the nearest 8.7 nearer.
  for (const Case& c : {Case{15.0f, false}, Case{25.0f, false}, Case{40.0f, true}, Case{200.0f, true}}) {
    SCOPED_TRACE(c.depth);
    DrawBatches batches;
    batches.SetView(Engine::Mat4(1.0f), Projection, ViewportHeight);
    batches.Add("office", &stone, Scaled({0, 0, -c.depth}, Engine::Vec3(10.0f)), c.depth);
    std::size_t instances = 0;
    bool painted = false;
    for (const DrawBatch& batch : batches.Finish()) {
      instances += batch.instances.size();
      painted = painted || batch.key.texture == WindowPanes::TextureName;
    }
    EXPECT_EQ(painted, c.far);
    EXPECT_EQ(instances, c.far ? office.farParts.size() : office.parts.size());
  }
  DrawBatches withoutView;
  withoutView.Add("office", &stone, Scaled({0, 0, -200}, Engine::Vec3(10.0f)), 200.0f);
  EXPECT_EQ(withoutView.InstanceCount(), office.parts.size());
}

}  // namespace
}  // namespace Zavrin::Gl
