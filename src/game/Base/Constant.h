#pragma once

#include <string_view>

#include "engine/core/Layers.h"

namespace Zavrin {

/// Names the game shares with its scenes and templates.
namespace Constant {

/// Physics layers by name, each with its engine layer number, looked up once when the program
/// starts (a name the engine does not know gives -1, which selects nothing in a mask).
struct Layer {
  static constexpr std::string_view DefaultLayerName = "Default";
  static inline const int DefaultLayerId = Engine::Layers::NameToLayer(DefaultLayerName);

  static constexpr std::string_view UILayerName = "UI";
  static inline const int UILayerId = Engine::Layers::NameToLayer(UILayerName);

  static constexpr std::string_view MonsterLayerName = "Monster";
  static inline const int MonsterLayer = Engine::Layers::NameToLayer(MonsterLayerName);

  static constexpr std::string_view BuildingLayerName = "Building";
  static inline const int BuildingLayer = Engine::Layers::NameToLayer(BuildingLayerName);

  static constexpr std::string_view MapLayerName = "Map";
  static inline const int MapLayer = Engine::Layers::NameToLayer(MapLayerName);

  static constexpr std::string_view WaterPoolLayerName = "WaterPool";
  /// (The field's spelling is the one the rest of the game uses.)
  static inline const int WaterPoolrLayer = Engine::Layers::NameToLayer(WaterPoolLayerName);

  static constexpr std::string_view FreeManLayerName = "FreeMan";
  static inline const int FreeManLayer = Engine::Layers::NameToLayer(FreeManLayerName);

  static constexpr std::string_view WalkingPeopleLayerName = "WalkingPeople";
  static inline const int WalkingPeopleLayer = Engine::Layers::NameToLayer(WalkingPeopleLayerName);

  static constexpr std::string_view PlayerLayerName = "Player";
  static inline const int PlayerLayer = Engine::Layers::NameToLayer(PlayerLayerName);

  static constexpr std::string_view CollectionItemLayerName = "CollectionItem";
  static inline const int CollectionItemLayer = Engine::Layers::NameToLayer(CollectionItemLayerName);

  /// The shadow projector's layer, where the creature's shadow marker lives.
  static constexpr std::string_view ShadowLayerName = Engine::Layers::ShadowLayerName;
  static inline const int ShadowLayer = Engine::Layers::NameToLayer(ShadowLayerName);

  /// Spawn points are found by this name; it is no layer.
  static constexpr std::string_view BornPoint = "BornPoint";
};

/// Scene object tags the game looks objects up by.
struct Tag {
  static constexpr std::string_view BornPoint = "BornPoint";
  static constexpr std::string_view HomePoint = "HomePoint";
  static constexpr std::string_view HomeEntry = "HomeEntry";
  static constexpr std::string_view MiniMapCamera = "MiniMapCamera";
};

}  // namespace Constant

}  // namespace Zavrin
