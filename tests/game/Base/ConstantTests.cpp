#include <gtest/gtest.h>

#include <set>

#include "engine/core/Layers.h"
#include "game/Base/Constant.h"

namespace Zavrin {
namespace {

// Scenes and templates put objects on layers by name; the game's queries use the numbers. A
// name the engine does not know would make a mask that selects nothing.
TEST(Constant, EveryLayerNameHasItsOwnEngineLayer) {
  using Layer = Constant::Layer;
  struct Case {
    std::string_view name;
    int id;
  };
  const Case cases[] = {
      {Layer::DefaultLayerName, Layer::DefaultLayerId},
      {Layer::UILayerName, Layer::UILayerId},
      {Layer::MonsterLayerName, Layer::MonsterLayer},
      {Layer::BuildingLayerName, Layer::BuildingLayer},
      {Layer::MapLayerName, Layer::MapLayer},
      {Layer::WaterPoolLayerName, Layer::WaterPoolrLayer},
      {Layer::FreeManLayerName, Layer::FreeManLayer},
      {Layer::WalkingPeopleLayerName, Layer::WalkingPeopleLayer},
      {Layer::PlayerLayerName, Layer::PlayerLayer},
      {Layer::CollectionItemLayerName, Layer::CollectionItemLayer},
      {Layer::ShadowLayerName, Layer::ShadowLayer},
  };
  std::set<int> seen;
  for (const Case& c : cases) {
    EXPECT_GE(c.id, 0) << c.name;
    EXPECT_EQ(c.id, Engine::Layers::NameToLayer(c.name)) << c.name;
    EXPECT_EQ(Engine::Layers::LayerToName(c.id), c.name);
    EXPECT_TRUE(seen.insert(c.id).second) << c.name << " shares a layer";
  }
  EXPECT_EQ(Layer::DefaultLayerId, 0);
}

}  // namespace
}  // namespace Zavrin
