/*
 * Covers the ShadowProjector component as it comes from a template: values given, values left out,
 * and values refused. BuildShadow places one component entry on a "Shadow" child under a "Player"
 * root, and the tests then search from the root, the way a creature would look for its shadow.
 * Failures are judged by parts of the error text and not by the whole message.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/RenderTemplates.h"
#include "engine/render/ShadowProjector.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"

namespace Engine {
namespace {

// The entry is raw JSON for a single component. A parse error is returned in the result like any
// other failure, so callers look only at Ok() and error.
InstantiateResult BuildShadow(World& world, std::string_view entry) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  const std::string text = R"({ "name": "Player", "children": [ { "name": "Shadow", "components": [ )" +
                           std::string(entry) + " ] } ] }";
  const TemplateAsset::ParseResult parsed = TemplateAsset::Parse("Entities/Player.template", text);
  if (!parsed.asset) return InstantiateResult{nullptr, parsed.error};
  return Instantiate(*parsed.asset, world, nullptr, registry, AssetLoader{});
}

TEST(ShadowProjectorTest, ACreatureFindsItsShadowAmongItsChildrenWithTheTemplateValues) {
  World world;
  const InstantiateResult result =
      BuildShadow(world, R"({ "type": "ShadowProjector", "size": 1.5, "opacity": 0.4, "farDistance": 12,
                  "ignoreLayers": ["ShadowProjector", "Player"] })");
  ASSERT_TRUE(result.Ok()) << result.error;
  const ShadowProjector* shadow = result.root->GetComponentInChildren<ShadowProjector>(true);
  ASSERT_NE(shadow, nullptr);
  EXPECT_FLOAT_EQ(shadow->GetSize(), 1.5f);
  EXPECT_FLOAT_EQ(shadow->GetOpacity(), 0.4f);
  EXPECT_FLOAT_EQ(shadow->GetFarDistance(), 12.0f);
  // The template spells the shadow layer's name out while the test uses the constant; both must
  // lead to the same bit.
  EXPECT_EQ(shadow->GetIgnoreLayers(), Layers::GetMask({Layers::ShadowLayerName, "Player"}));
}

TEST(ShadowProjectorTest, ByDefaultTheShadowFallsOnEverythingButShadows) {
  World world;
  const InstantiateResult result = BuildShadow(world, R"({ "type": "ShadowProjector" })");
  ASSERT_TRUE(result.Ok()) << result.error;
  const ShadowProjector& shadow = *result.root->GetComponentInChildren<ShadowProjector>();
  // Without "ignoreLayers" exactly one bit is set, that of the shadow layer, so a shadow is not
  // cast onto other shadows.
  EXPECT_EQ(shadow.GetIgnoreLayers(), 1u << Layers::NameToLayer(Layers::ShadowLayerName));
  Object& other = world.CreateObject("Other");
  auto& made = other.AddComponent<ShadowProjector>();
  made.SetOpacity(3.0f);
  // The setter pulls 3 down to 1, whereas an out-of-range opacity in a template is an error, as
  // the next test shows.
  EXPECT_EQ(made.GetOpacity(), 1.0f);
}

TEST(ShadowProjectorTest, BadFieldsFailNamingTheField) {
  struct Case {
    std::string_view entry;
    std::string_view error;
  };
  const Case cases[] = {
      {R"({ "type": "ShadowProjector", "opacity": 2 })", "field 'opacity' must be between 0 and 1"},
      {R"({ "type": "ShadowProjector", "ignoreLayers": ["Shadows"] })",
       "field 'ignoreLayers': unknown layer 'Shadows'"},
      {R"({ "type": "ShadowProjector", "ignoreLayers": 2.5 })", "field 'ignoreLayers': expected"},
      {R"({ "type": "ShadowProjector", "radius": 1 })", "unknown field 'radius'"},
  };
  for (const Case& c : cases) {
    World world;
    const InstantiateResult result = BuildShadow(world, c.entry);
    EXPECT_FALSE(result.Ok()) << c.entry;
    // A search is used because the message begins with the template path and the location of the
    // component.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("(ShadowProjector)"), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace Engine
