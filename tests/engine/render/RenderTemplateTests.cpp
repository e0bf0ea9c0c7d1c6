/*
 * Checks that render components described in template text come out as live components with the
 * right fields, and that bad text is refused with an exact message. Text goes through the parser
 * and then the instantiation with the render components registered, and one result type carries
 * either the root object or the error. The tests for good input walk the built tree by path and
 * compare fields. The parameterised error cases share one body, which also checks that a refused
 * template adds no object to the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTemplates.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"

namespace Engine {
namespace {

// Appears at the start of every expected error message below, so changing it means changing the
// prefix in the error test too.
constexpr std::string_view Path = "Entities/Test.template";

// Runs the whole way from text to objects with a registry filled anew for each call, so no
// registration carries over between tests. A parse error and an instantiation error come back in
// the same type, and callers need only look at Ok() and error.
InstantiateResult Build(World& world, std::string_view text) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  const TemplateAsset::ParseResult parsed = TemplateAsset::Parse(std::string(Path), text);
  // A failed parse has no asset to dereference, so it returns here with a null root and the
  // parser's own message.
  if (!parsed.asset) return InstantiateResult{nullptr, parsed.error};
  return Instantiate(*parsed.asset, world, nullptr, registry, AssetLoader{});
}

// Finds a component by the path of its object below the root, where an empty path means the root
// itself. A missing node is first recorded as a failure with its path. Since a reference has to
// refer to something, a missing node or component then throws, which ends the test instead of
// going on with a null pointer.
template <class T>
T& Get(Object& root, std::string_view path) {
  Transform* node = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
  EXPECT_NE(node, nullptr) << path;
  T* component = node != nullptr ? node->GetObject().GetComponent<T>() : nullptr;
  if (component == nullptr) throw std::runtime_error("no component at " + std::string(path));
  return *component;
}

// One tree with a component of each registered kind the test reads, mixing fields that are given
// with fields left out, so that both parsing and defaults are seen. The names and numbers are
// repeated as expectations in the test below, and the two must be changed together.
constexpr std::string_view Creature = R"({
  "name": "Player", "layer": "Player",
  "children": [
    { "name": "Halvec", "children": [
      { "name": "Object001", "components": [
        { "type": "SkinnedMeshRenderer", "mesh": "Halvec", "rootBone": "Halvec/Bip001",
          "materials": [ { "name": "Skin9001", "color": "#7a3bd1", "mainTexture": "Textures/Skin1" },
                         { "color": [1, 1, 1, 0.5], "transparent": true } ] } ] } ] },
    { "name": "Water", "components": [
      { "type": "MeshRenderer", "mesh": "plane", "castShadows": false,
        "material": { "mainTexture": "Textures/Water", "mainTextureOffset": [0.25, 0], "mainTextureScale": [2, 2] } } ] },
    { "name": "Plain", "components": [ { "type": "MeshRenderer", "enabled": false } ] },
    { "name": "Preview", "tag": "MainCamera", "components": [
      { "type": "Camera", "fieldOfView": 40, "cullingMask": ["Player", "Default"], "depth": 2,
        "targetTexture": [256, 128], "backgroundColor": "#00000000", "viewportRect": [0, 0, 0.5, 1] } ] },
    { "name": "MiniMap", "components": [
      { "type": "Camera", "orthographic": true, "orthographicSize": 30, "cullingMask": "Map" } ] },
    { "name": "Sun", "components": [
      { "type": "Light", "lightType": "Spot", "intensity": 1.5, "spotAngle": 45, "color": "#ffeecc" } ] },
    { "name": "Bubbles", "components": [
      { "type": "ParticleSystem", "duration": 2, "loop": false, "scale": 0.5, "startLifetime": 1 } ] } ] })";

// The assertions on the result, the material count, the main camera and its texture are fatal ones
// because the lines after them dereference or index what they check.
TEST(RenderTemplates, InstantiatesEveryRenderComponentWithItsFields) {
  World world;
  const InstantiateResult result = Build(world, Creature);
  ASSERT_TRUE(result.Ok()) << result.error;
  Object& root = *result.root;

  auto& body = Get<SkinnedMeshRenderer>(root, "Halvec/Object001");
  EXPECT_EQ(body.GetSharedMesh(), "Halvec");
  EXPECT_EQ(body.GetRootBone(), "Halvec/Bip001");
  ASSERT_EQ(body.GetMaterialCount(), 2u);
  const Material& skin = *body.GetSharedMaterials()[0];
  EXPECT_EQ(skin.name, "Skin9001");
  // Each pair of hex digits is divided by 255: 7a is 122, or about 0.478, and d1 is 209, or about
  // 0.820. The tolerance allows for float rounding.
  EXPECT_NEAR(skin.color.r, 0x7a / 255.0f, 1e-6f);
  EXPECT_NEAR(skin.color.b, 0xd1 / 255.0f, 1e-6f);
  EXPECT_EQ(skin.mainTexture, "Textures/Skin1");
  // The first material says nothing about transparency and stays opaque, while the second sets the
  // flag and also gives an alpha of 0.5 in the array form of a color.
  EXPECT_FALSE(skin.IsTransparent());
  EXPECT_TRUE(body.GetSharedMaterials()[1]->IsTransparent());
  EXPECT_FLOAT_EQ(body.GetSharedMaterials()[1]->color.a, 0.5f);

  auto& water = Get<MeshRenderer>(root, "Water");
  EXPECT_EQ(water.GetMesh(), "plane");
  EXPECT_FALSE(water.GetCastShadows());
  EXPECT_EQ(water.GetSharedMaterial()->mainTextureOffset, Vec2(0.25f, 0.0f));
  EXPECT_EQ(water.GetSharedMaterial()->mainTextureScale, Vec2(2.0f, 2.0f));
  // Gives neither mesh nor material, so it shows the defaults: a box mesh and a material that is
  // there all the same.
  auto& plain = Get<MeshRenderer>(root, "Plain");
  EXPECT_EQ(plain.GetMesh(), "box");
  EXPECT_FALSE(plain.IsEnabled());
  ASSERT_NE(plain.GetMaterial(), nullptr) << "a renderer always has a material to tint";

  // Searches the whole world by tag and not the template's tree. Only "Preview" carries the tag,
  // so "MiniMap" cannot be returned although it has a camera too.
  Camera* main = Camera::GetMain(world);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetObject().GetName(), "Preview");
  EXPECT_FLOAT_EQ(main->GetFieldOfView(), 40.0f);
  EXPECT_EQ(main->GetCullingMask(), Layers::GetMask({"Player", "Default"}));
  EXPECT_FLOAT_EQ(main->GetDepth(), 2.0f);
  ASSERT_NE(main->GetTargetTexture(), nullptr);
  EXPECT_EQ(main->GetTargetTexture()->GetWidth(), 256);
  EXPECT_EQ(main->GetTargetTexture()->GetHeight(), 128);
  // Eight hex digits include alpha, so all zeros must give four zero components and not an opaque
  // black.
  EXPECT_EQ(main->GetBackgroundColor(), Vec4(0.0f));
  EXPECT_EQ(main->GetViewportRect(), Vec4(0, 0, 0.5f, 1));
  auto& minimap = Get<Camera>(root, "MiniMap");
  EXPECT_TRUE(minimap.IsOrthographic());
  EXPECT_FLOAT_EQ(minimap.GetOrthographicSize(), 30.0f);
  EXPECT_EQ(minimap.GetCullingMask(), Layers::GetMask({"Map"}));
  // Without a "targetTexture" field the camera has no texture, in contrast to "Preview" above.
  EXPECT_EQ(minimap.GetTargetTexture(), nullptr);

  auto& sun = Get<Light>(root, "Sun");
  EXPECT_EQ(sun.GetType(), LightType::Spot);
  EXPECT_FLOAT_EQ(sun.GetIntensity(), 1.5f);
  EXPECT_FLOAT_EQ(sun.GetSpotAngle(), 45.0f);

  auto& bubbles = Get<ParticleSystem>(root, "Bubbles");
  EXPECT_FLOAT_EQ(bubbles.GetMain().duration, 2.0f);
  EXPECT_FALSE(bubbles.GetMain().loop);
  EXPECT_FLOAT_EQ(bubbles.GetScale(), 0.5f);
  EXPECT_TRUE(bubbles.IsPlaying()) << "plays on awake once the tree is switched on";
}

// The same text is built twice in one world, and the shared material of the first instance is then
// changed. If both pointed at one material, the second would change color with it.
TEST(RenderTemplates, EachInstanceGetsMaterialsOfItsOwn) {
  World world;
  constexpr std::string_view Door =
      R"({ "components": [ { "type": "MeshRenderer", "material": { "color": "#ff0000" } } ] })";
  const InstantiateResult a = Build(world, Door);
  const InstantiateResult b = Build(world, Door);
  ASSERT_TRUE(a.Ok() && b.Ok());
  a.root->GetComponent<MeshRenderer>()->GetSharedMaterial()->color = Vec4(0.0f);
  // Still the red of the template: six hex digits give no alpha, and it is filled in as 1.
  EXPECT_EQ(b.root->GetComponent<MeshRenderer>()->GetSharedMaterial()->color, Vec4(1, 0, 0, 1));
}

// Runs the accepted ways to write a mask through the full build: a word, a list of layer names, or
// a number. An empty list means no layers, just as "Nothing" does. The number 1024 is the single
// bit 10, and 4294967295 is the largest 32-bit value, with all bits set.
TEST(RenderTemplates, CullingMaskForms) {
  struct Case {
    std::string_view mask;
    std::uint32_t expected;
  };
  for (const Case& c : {Case{R"("Everything")", Layers::Everything}, Case{R"("Nothing")", 0u}, Case{"[]", 0u},
                        Case{"1024", 1u << 10}, Case{"4294967295", Layers::Everything},
                        Case{R"(["Monster", "Building"])", Layers::GetMask({"Monster", "Building"})}}) {
    World world;
    // The mask is pasted into the JSON as it stands, so the cases that are strings must bring
    // their own quotes.
    const InstantiateResult result = Build(
        world, R"({ "components": [ { "type": "Camera", "cullingMask": )" + std::string(c.mask) + " } ] }");
    ASSERT_TRUE(result.Ok()) << c.mask << ": " << result.error;
    EXPECT_EQ(result.root->GetComponent<Camera>()->GetCullingMask(), c.expected) << c.mask;
  }
}

// One bad component and the message it must cause. The name becomes the last part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct ErrorCase {
  const char* name;
  std::string_view component;
  std::string_view expected;  // after "Entities/Test.template: /children/0/components/0 "
};

class RenderTemplateErrors : public ::testing::TestWithParam<ErrorCase> {};

// Places the component in the first child, which is why each message points at
// /children/0/components/0. By then the root and the child may already exist, so the object count
// shows that they were cleaned up: only "Existing" is left.
TEST_P(RenderTemplateErrors, NameTheComponentAndFieldAndLeaveNothingBuilt) {
  World world;
  world.CreateObject("Existing");
  const std::string text =
      R"({ "children": [ { "components": [ )" + std::string(GetParam().component) + " ] } ] }";
  const InstantiateResult result = Build(world, text);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error,
            "Entities/Test.template: /children/0/components/0 " + std::string(GetParam().expected));
  EXPECT_EQ(world.ObjectCount(), 1u);
}

// Messages are compared whole, so a changed word or colon in one of them fails its case. Several
// cases sit right at a limit: 4294967296 is one more than a 32-bit mask can hold, 180 is just over
// the widest field of view, and a texture height of 0 is just under the least size. Indices count
// from 0, so 'materials[1]' is the second material.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderTemplateErrors,
    ::testing::Values(
        ErrorCase{"UnknownField", R"({ "type": "MeshRenderer", "mesh": "box", "colour": "#fff" })",
                  "(MeshRenderer): unknown field 'colour'"},
        ErrorCase{
            "EmptyMesh", R"({ "type": "MeshRenderer", "mesh": "" })",
            "(MeshRenderer): field 'mesh' must name a mesh (\"box\", \"sphere\", \"capsule\", \"quad\", ... "
            "or a model)"},
        ErrorCase{"MaterialNotAnObject", R"({ "type": "MeshRenderer", "material": "#ffffff" })",
                  "(MeshRenderer): field 'material': expected a material object such as { \"color\": "
                  "\"#ffffff\" }"},
        ErrorCase{"UnknownMaterialField", R"({ "type": "MeshRenderer", "material": { "texture": "a" } })",
                  "(MeshRenderer): field 'material': 'texture': unknown material field"},
        ErrorCase{"BadMaterialColor",
                  R"({ "type": "SkinnedMeshRenderer", "materials": [ {}, { "color": "red" } ] })",
                  "(SkinnedMeshRenderer): field 'materials[1]': 'color': expected a color (\"#rrggbb\", "
                  "\"#rrggbbaa\" or [r, g, b, a])"},
        ErrorCase{"BadOffset", R"({ "type": "MeshRenderer", "material": { "mainTextureOffset": [1] } })",
                  "(MeshRenderer): field 'material': 'mainTextureOffset': expected [x, y]"},
        ErrorCase{"BothMaterialForms", R"({ "type": "MeshRenderer", "material": {}, "materials": [] })",
                  "(MeshRenderer): give 'material' or 'materials', not both"},
        ErrorCase{"UnknownLayer", R"({ "type": "Camera", "cullingMask": ["Map", "Sky"] })",
                  "(Camera): field 'cullingMask': unknown layer 'Sky'"},
        ErrorCase{"MaskTooWide", R"({ "type": "Camera", "cullingMask": 4294967296 })",
                  "(Camera): field 'cullingMask': expected \"Everything\", \"Nothing\", layer names or a "
                  "mask number"},
        ErrorCase{"NegativeMask", R"({ "type": "Camera", "cullingMask": -1 })",
                  "(Camera): field 'cullingMask': expected \"Everything\", \"Nothing\", layer names or a "
                  "mask number"},
        ErrorCase{"FieldOfView", R"({ "type": "Camera", "fieldOfView": 180 })",
                  "(Camera): field 'fieldOfView' must be between 0.001 and 179, got 180"},
        ErrorCase{"FarBeforeNear", R"({ "type": "Camera", "nearClipPlane": 5, "farClipPlane": 1 })",
                  "(Camera): field 'farClipPlane' must be beyond 'nearClipPlane'"},
        ErrorCase{"TargetTextureSize", R"({ "type": "Camera", "targetTexture": [256, 0] })",
                  "(Camera): field 'targetTexture': expected [width, height] in whole pixels, 1..8192"},
        ErrorCase{"TargetTextureFraction", R"({ "type": "Camera", "targetTexture": [25.5, 10] })",
                  "(Camera): field 'targetTexture': expected [width, height] in whole pixels, 1..8192"},
        ErrorCase{"ViewportRect", R"({ "type": "Camera", "viewportRect": [0, 0, 1] })",
                  "(Camera): field 'viewportRect': expected [x, y, width, height]"},
        ErrorCase{"LightType", R"({ "type": "Light", "lightType": "Area" })",
                  "(Light): field 'lightType': expected one of 'Directional', 'Point', 'Spot', got \"Area\""},
        ErrorCase{"ParticleScale", R"({ "type": "ParticleSystem", "scale": -1 })",
                  "(ParticleSystem): field 'scale' must be at least 0, got -1"},
        ErrorCase{"Enabled", R"({ "type": "Light", "enabled": 1 })",
                  "(Light) field 'enabled': expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
