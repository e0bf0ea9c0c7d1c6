#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Zavrin::Gl {

/// How a part of a composed model takes its colour from the material of the renderer that
/// draws it: the skin itself, a lighter or darker shade of it, or a colour of its own (eyes,
/// bellies, windows) that the skin never changes. The alpha is always the material's, so a
/// model that fades, fades as a whole.
struct PartColour {
  enum class Rule { Material, Lighter, Darker, Fixed };
  Rule rule = Rule::Material;
  float amount = 0.0f;       // Lighter, Darker: 0 is the material colour, 1 white or black
  Engine::Vec3 fixed{0.0f};  // Fixed

  Engine::Vec4 Apply(const Engine::Vec4& material) const;
  /// The shades of the skin show the material's texture; details of their own colour do not.
  bool Textured() const { return rule != Rule::Fixed; }
};

/// The colours details keep whatever the skin.
namespace ModelColours {
inline constexpr Engine::Vec3 EyeBlack{0.02f, 0.02f, 0.03f};
inline constexpr Engine::Vec3 EyeWhite{0.95f, 0.95f, 0.92f};
inline constexpr Engine::Vec3 BellyWhite{0.92f, 0.92f, 0.88f};
inline constexpr Engine::Vec3 Brass{0.85f, 0.68f, 0.3f};
inline constexpr Engine::Vec3 MouthDark{0.16f, 0.04f, 0.06f};
}  // namespace ModelColours

/// One primitive of a model, placed in model space.
struct ModelPart {
  std::string_view mesh;  // a primitive name
  Engine::Mat4 local{1.0f};
  PartColour colour;
  /// A built-in texture laid over the part's colour where it has alpha, with its own texture
  /// transform (offset x, y; scale z, w), instead of the skin's texture; "" for none.
  std::string_view decal;
  Engine::Vec4 uvTransform{0.0f, 0.0f, 1.0f, 1.0f};
};

struct ComposedModel {
  std::string_view name;
  /// Ordered by mesh and texturing, so a model's parts fall into as few batches as possible.
  std::vector<ModelPart> parts;
  /// A sphere about the model's origin that holds every part.
  float boundingRadius = 0.0f;
  /// The model for when it is far off: fewer parts within the same bounds, its small details
  /// painted on (empty: there is none). `farDetail`: how far, in model units, the finest
  /// detail that the far parts paint on stands out of them, so a camera can tell when that
  /// is too little to see.
  std::vector<ModelPart> farParts;
  float farDetail = 0.0f;
};

/// Named shapes built from the primitive meshes, so a renderer can say "shark" and get one.
/// Model space follows the engine's axes: +Z forward (the head), +Y up, +X right.
///   shark, fish, wife, whale, crocodile, turtle   1 unit long along Z from tail to head, centred
///   octopus, crab                                 1 unit across at their widest, centred
///   egg        0.75 x 1 x 0.75, upright, centred
///   building   the unit box (1 x 1 x 1 about the origin, like "box") with window panes a
///              hair proud of its four walls, so it can stand in for a box of the same scale:
///              3 panes across each wall, 4 storeys (see WindowPanes); far off, four flat
///              walls wearing the panes as a texture
///   tenement, highrise, office   the same block with more panes, for blocks scaled long or
///              tall: 3 across the +-Z walls and 6 across the +-X walls in 4 storeys (tenement)
///              or 9 (highrise); 6 and 6 in 8 storeys (office)
///   door       0.6 wide, 1 tall, 0.1 thick about the origin, its face toward -Z
/// Each part keeps its own colour rule (see PartColour); the material colour is the skin.
namespace ComposedModels {
/// The model of a name, nullptr when there is none (names are case-sensitive).
const ComposedModel* Find(std::string_view name);
std::span<const std::string_view> Names();
}  // namespace ComposedModels

}  // namespace Zavrin::Gl
