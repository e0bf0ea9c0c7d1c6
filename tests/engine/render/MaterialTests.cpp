/*
 * Checks who owns a material when renderers share one. Asking a renderer for its material gives it
 * a private copy in place of the shared one, while the shared accessors return what the slot holds
 * without copying. The tests follow that copy through edits, swaps and multiple slots, and then
 * let a behaviour scroll one slot's texture over game time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {
namespace {

void ExpectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

std::shared_ptr<Material> MakeMaterial(const char* name, Vec4 color) {
  auto material = std::make_shared<Material>();
  material->name = name;
  material->color = color;
  return material;
}

TEST(Material, GetMaterialGivesOneRendererItsOwnCopyOnce) {
  World world;
  auto sea = MakeMaterial("Sea", {0, 0, 1, 1});
  MeshRenderer& a = world.CreateObject("A").AddComponent<MeshRenderer>("quad");
  MeshRenderer& b = world.CreateObject("B").AddComponent<MeshRenderer>("quad");
  a.SetSharedMaterial(sea);
  b.SetSharedMaterial(sea);

  // This call has a side effect: it replaces the renderer's slot with a copy, so from here on
  // GetSharedMaterial returns the copy too.
  Material* own = a.GetMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, sea.get());
  EXPECT_EQ(own->name, "Sea (Instance)");
  EXPECT_EQ(a.GetMaterial(), own) << "the copy is made once";
  EXPECT_EQ(a.GetSharedMaterial().get(), own);
  own->mainTextureOffset = {0.25f, 0.5f};
  EXPECT_EQ(sea->mainTextureOffset, Vec2(0.0f)) << "the shared material is untouched";

  // Edits to the shared material reach whoever still shares it.
  sea->color = {1, 0, 0, 1};
  // b never asked for its own copy, so it sees the red. a was copied while the material was still
  // blue and stays blue.
  EXPECT_EQ(b.GetSharedMaterial()->color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(a.GetMaterial()->color, Vec4(0, 0, 1, 1));

  // Swapping the material (a skin) replaces the copy; the next GetMaterial copies the new one.
  auto skin = MakeMaterial("Skin2", {0, 1, 0, 1});
  // `own` is not used after this point: the renderer drops its copy here and may have held the
  // last reference to it.
  a.SetSharedMaterial(skin);
  EXPECT_EQ(a.GetSharedMaterial(), skin);
  EXPECT_NE(a.GetMaterial(), skin.get());
  EXPECT_EQ(a.GetMaterial()->color, skin->color);
}

TEST(Material, MaterialSlotsAndSetMaterialCopies) {
  World world;
  SkinnedMeshRenderer& body = world.CreateObject("Object001").AddComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(body.GetMaterial(), nullptr) << "no material yet";
  body.SetSharedMaterials({MakeMaterial("Body", Vec4{1}), nullptr});
  EXPECT_EQ(body.GetMaterialCount(), 2u);
  // Slot 1 exists but is empty, and slot 2 is past the end; both answer null, so callers need just
  // one check.
  EXPECT_EQ(body.GetMaterialAt(1), nullptr);
  EXPECT_EQ(body.GetMaterialAt(2), nullptr);

  Material original;
  original.color = {0.5f, 0.5f, 0.5f, 1};
  // SetMaterial fills the first slot only; the count must stay 2.
  body.SetMaterial(original);
  original.color = Vec4{0};  // the renderer holds its own copy
  EXPECT_EQ(body.GetMaterial()->color, Vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(body.GetMaterial(), body.GetSharedMaterial().get()) << "already its own: no second copy";
  EXPECT_EQ(body.GetMaterialCount(), 2u);
}

// Scrolls one material of its renderer diagonally, as a water surface does.
class Scroller : public Behaviour {
 public:
  Scroller(float speed, std::size_t index) : m_Speed(speed), m_Index(index) {}
  // GetMaterialAt makes the renderer's own copy of the slot, so the scrolling leaves the shared
  // material alone. The pointer is fetched once and would not follow a later swap of the material.
  void Start() override { m_Target = GetObject().GetComponent<MeshRenderer>()->GetMaterialAt(m_Index); }
  void Update() override {
    if (m_Target != nullptr)
      m_Target->mainTextureOffset += Vec2(1.0f) * m_Speed * GetWorld().GetTime().deltaTime;
  }

 private:
  float m_Speed;
  std::size_t m_Index;
  Material* m_Target = nullptr;
};

TEST(Material, MainTextureOffsetScrollsWithGameTimeOnOneMaterialOnly) {
  World world;
  Object& water = world.CreateObject("Water");
  MeshRenderer& renderer = water.AddComponent<MeshRenderer>("plane");
  auto shared = MakeMaterial("Water", Vec4{1});
  renderer.SetSharedMaterials({MakeMaterial("Shore", Vec4{1}), shared});
  water.AddComponent<Scroller>(0.1f, 1);

  // 50 steps of 0.02 s make 1 s, and at speed 0.1 the offset reaches 0.1. The tolerance is 1e-4,
  // so even one missed update (0.098) would fail.
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  ExpectNear(renderer.GetSharedMaterials()[1]->mainTextureOffset, {0.1f, 0.1f});
  ExpectNear(renderer.GetSharedMaterials()[0]->mainTextureOffset, {0.0f, 0.0f});
  ExpectNear(shared->mainTextureOffset, {0.0f, 0.0f});

  // A time scale of 0 makes deltaTime 0, so another 50 steps must add nothing.
  world.SetTimeScale(0.0f);
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  ExpectNear(renderer.GetSharedMaterials()[1]->mainTextureOffset, {0.1f, 0.1f});
}

}  // namespace
}  // namespace Engine
