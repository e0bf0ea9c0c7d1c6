#include "app/gl/render/ComposedModels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/gl/render/PrimitiveMeshes.h"
#include "app/gl/render/WindowPanes.h"

namespace Zavrin::Gl {

using Engine::Mat4;
using Engine::Vec3;
using Engine::Vec4;

Vec4 PartColour::Apply(const Vec4& material) const {
  const Vec3 skin(material);
  switch (rule) {
    case Rule::Material: return material;
    case Rule::Lighter: return {skin + (Vec3(1.0f) - skin) * amount, material.a};
    case Rule::Darker: return {skin * (1.0f - amount), material.a};
    case Rule::Fixed: return {fixed, material.a};
  }
  return material;
}

namespace ComposedModels {

namespace {

constexpr std::array<std::string_view, 14> ModelNames{
    "shark", "fish", "octopus",  "crocodile", "whale",    "turtle", "crab",
    "wife",  "egg",  "building", "tenement",  "highrise", "office", "door"};

PartColour Skin() { return {}; }
PartColour Lighter(float amount) { return {PartColour::Rule::Lighter, amount, Vec3(0.0f)}; }
PartColour Darker(float amount) { return {PartColour::Rule::Darker, amount, Vec3(0.0f)}; }
PartColour Fixed(const Vec3& colour) { return {PartColour::Rule::Fixed, 0.0f, colour}; }

/// Parts are written as position, Euler angles in degrees (the engine's order) and scale of
/// the primitive at its documented size.
class ModelBuilder {
 public:
  ModelBuilder& Add(std::string_view mesh, const Vec3& position, const Vec3& degrees, const Vec3& scale,
                    const PartColour& colour) {
    const Mat4 local = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(Engine::EulerToQuat(degrees)) *
                       glm::scale(Mat4(1.0f), scale);
    m_Parts.push_back({mesh, local, colour, {}, Vec4(0.0f, 0.0f, 1.0f, 1.0f)});
    return *this;
  }
  /// The part and its mirror image across the YZ plane (a left and a right fin). The mirror
  /// is a rotation, not a reflection, so its triangles keep their winding for face culling.
  ModelBuilder& Pair(std::string_view mesh, const Vec3& position, const Vec3& degrees, const Vec3& scale,
                     const PartColour& colour) {
    Add(mesh, position, degrees, scale, colour);
    return Add(mesh, Vec3(-position.x, position.y, position.z), Vec3(degrees.x, -degrees.y, -degrees.z),
               scale, colour);
  }
  /// The last part wears a built-in texture over its colour (see ModelPart::decal).
  ModelBuilder& Decal(std::string_view texture, const Vec4& uvTransform) {
    m_Parts.back().decal = texture;
    m_Parts.back().uvTransform = uvTransform;
    return *this;
  }
  /// Scales the model uniformly so its longest side is 1 and centres its bounds on the origin.
  ModelBuilder& FitToUnit();
  ComposedModel Finish(std::string_view name);

 private:
  std::vector<ModelPart> m_Parts;
};

/// Calls `visit` with every vertex of the part's primitive, in model space. Runs once, when
/// the models are made.
template <typename Visit>
void ForEachVertex(const ModelPart& part, Visit visit) {
  for (const MeshVertex& vertex : PrimitiveMeshes::Build(part.mesh).vertices) {
    visit(Vec3(part.local * Vec4(vertex.position, 1.0f)));
  }
}

ModelBuilder& ModelBuilder::FitToUnit() {
  Vec3 low(1e9f);
  Vec3 high(-1e9f);
  for (const ModelPart& part : m_Parts) {
    ForEachVertex(part, [&](const Vec3& p) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    });
  }
  const Vec3 size = high - low;
  const float longest = std::max({size.x, size.y, size.z});
  const Mat4 fit =
      glm::scale(Mat4(1.0f), Vec3(1.0f / longest)) * glm::translate(Mat4(1.0f), -(low + high) * 0.5f);
  for (ModelPart& part : m_Parts) part.local = fit * part.local;
  return *this;
}

ComposedModel ModelBuilder::Finish(std::string_view name) {
  ComposedModel model{name, std::move(m_Parts), 0.0f, {}, 0.0f};
  std::stable_sort(model.parts.begin(), model.parts.end(), [](const ModelPart& a, const ModelPart& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.colour.Textured() && !b.colour.Textured();
  });
  for (const ModelPart& part : model.parts) {
    ForEachVertex(
        part, [&](const Vec3& p) { model.boundingRadius = std::max(model.boundingRadius, glm::length(p)); });
  }
  return model;
}

using namespace ModelColours;

ComposedModel Shark() {
  ModelBuilder b;
  b.Add("sphere", {0, 0, 0.02f}, {0, 0, 0}, {0.26f, 0.28f, 0.78f}, Skin())       // body
      .Add("sphere", {0, 0.01f, 0.34f}, {0, 0, 0}, {0.2f, 0.18f, 0.3f}, Skin())  // snout
      .Add("sphere", {0, -0.07f, 0.06f}, {0, 0, 0}, {0.24f, 0.18f, 0.66f}, Fixed(BellyWhite))
      .Add("sphere", {0, 0, -0.36f}, {0, 0, 0}, {0.1f, 0.13f, 0.28f}, Skin())             // tail stalk
      .Add("cone", {0, 0.2f, -0.02f}, {-28, 0, 0}, {0.04f, 0.24f, 0.22f}, Darker(0.25f))  // dorsal fin
      .Add("cone", {0, 0.1f, -0.56f}, {-50, 0, 0}, {0.03f, 0.3f, 0.14f}, Darker(0.25f))   // upper tail lobe
      .Add("cone", {0, -0.07f, -0.52f}, {-130, 0, 0}, {0.03f, 0.2f, 0.11f}, Darker(0.25f))
      .Pair("cone", {0.19f, -0.09f, 0.06f}, {0, 30, -110}, {0.03f, 0.22f, 0.14f}, Darker(0.15f))  // pectorals
      .Pair("sphere", {0.08f, 0.05f, 0.33f}, {0, 0, 0}, Vec3(0.05f), Fixed(EyeBlack))
      // The jaw under the snout, with a row of teeth along it: a predator, not a minnow.
      .Add("sphere", {0, -0.035f, 0.45f}, {-15, 0, 0}, {0.12f, 0.045f, 0.12f}, Fixed(MouthDark))
      .Pair("cone", {0.02f, -0.04f, 0.49f}, {180, 0, 0}, {0.024f, 0.04f, 0.024f}, Fixed(BellyWhite))
      .Pair("cone", {0.045f, -0.045f, 0.465f}, {180, 0, 0}, {0.024f, 0.04f, 0.024f}, Fixed(BellyWhite));
  return b.FitToUnit().Finish("shark");
}

ComposedModel Fish() {
  ModelBuilder b;
  b.Add("sphere", {0, 0, 0.05f}, {0, 0, 0}, {0.22f, 0.34f, 0.7f}, Skin())
      .Add("sphere", {0, -0.06f, 0.08f}, {0, 0, 0}, {0.2f, 0.24f, 0.56f}, Lighter(0.45f))  // belly
      .Add("cone", {0, 0, -0.42f}, {90, 0, 0}, {0.03f, 0.3f, 0.36f}, Darker(0.2f))  // tail, base at the back
      .Add("cone", {0, 0.18f, 0.0f}, {-25, 0, 0}, {0.03f, 0.14f, 0.24f}, Darker(0.2f))  // dorsal fin
      .Pair("cone", {0.12f, -0.05f, 0.12f}, {0, 35, -115}, {0.02f, 0.14f, 0.1f}, Darker(0.1f))
      .Pair("sphere", {0.075f, 0.05f, 0.28f}, {0, 0, 0}, Vec3(0.06f), Fixed(EyeBlack));
  return b.FitToUnit().Finish("fish");
}

ComposedModel Octopus() {
  ModelBuilder b;
  b.Add("sphere", {0, 0.32f, -0.05f}, {-15, 0, 0}, {0.46f, 0.56f, 0.5f}, Skin())      // head, leaning back
      .Add("sphere", {0, 0.06f, 0.0f}, {0, 0, 0}, {0.4f, 0.26f, 0.4f}, Darker(0.1f))  // where the arms meet
      .Pair("sphere", {0.1f, 0.2f, 0.19f}, {0, 0, 0}, Vec3(0.12f), Fixed(EyeWhite))
      .Pair("sphere", {0.11f, 0.2f, 0.24f}, {0, 0, 0}, Vec3(0.06f), Fixed(EyeBlack));
  for (int arm = 0; arm < 8; ++arm) {
    const float yaw = 22.5f + 45.0f * static_cast<float>(arm);
    const float a = yaw * Engine::Deg2Rad;
    const Vec3 out(std::sin(a), 0.0f, std::cos(a));
    // Each arm leaves the body downward and curls out: an upper and a lower segment.
    b.Add("capsule", out * 0.2f + Vec3(0, -0.08f, 0), {155, yaw, 0}, {0.09f, 0.12f, 0.09f}, Skin());
    b.Add("capsule", out * 0.36f + Vec3(0, -0.22f, 0), {115, yaw, 0}, {0.065f, 0.13f, 0.065f},
          Lighter(0.15f));
  }
  return b.FitToUnit().Finish("octopus");
}

ComposedModel Crocodile() {
  ModelBuilder b;
  b.Add("capsule", {0, 0, 0}, {90, 0, 0}, {0.24f, 0.28f, 0.15f}, Skin())                     // body along Z
      .Add("capsule", {0, -0.03f, 0}, {90, 0, 0}, {0.2f, 0.26f, 0.12f}, Lighter(0.4f))       // belly
      .Add("sphere", {0, 0.01f, 0.36f}, {0, 0, 0}, {0.18f, 0.12f, 0.2f}, Skin())             // head
      .Add("box", {0, -0.01f, 0.52f}, {0, 0, 0}, {0.12f, 0.06f, 0.28f}, Skin())              // snout
      .Add("box", {0, -0.045f, 0.5f}, {0, 0, 0}, {0.11f, 0.012f, 0.24f}, Fixed(BellyWhite))  // teeth
      .Add("cone", {0, 0, -0.5f}, {-90, 0, 0}, {0.18f, 0.5f, 0.09f}, Skin())  // tail, tip at the back
      .Pair("sphere", {0.06f, 0.07f, 0.38f}, {0, 0, 0}, Vec3(0.05f), Fixed(EyeBlack))
      .Pair("capsule", {0.14f, -0.07f, 0.16f}, {0, 0, 35}, {0.06f, 0.06f, 0.06f}, Darker(0.2f))  // legs
      .Pair("capsule", {0.14f, -0.07f, -0.16f}, {0, 0, 35}, {0.06f, 0.06f, 0.06f}, Darker(0.2f));
  for (int ridge = 0; ridge < 5; ++ridge) {
    const float z = 0.2f - 0.12f * static_cast<float>(ridge);
    b.Add("cone", {0, 0.075f, z}, {0, 0, 0}, {0.03f, 0.05f, 0.05f}, Darker(0.3f));
  }
  return b.FitToUnit().Finish("crocodile");
}

ComposedModel Whale() {
  ModelBuilder b;
  b.Add("sphere", {0, 0, 0.05f}, {0, 0, 0}, {0.42f, 0.4f, 0.95f}, Skin())
      .Add("sphere", {0, 0.0f, 0.28f}, {0, 0, 0}, {0.4f, 0.38f, 0.5f}, Skin())  // blunt head
      .Add("sphere", {0, -0.09f, 0.12f}, {0, 0, 0}, {0.38f, 0.26f, 0.8f}, Lighter(0.5f))
      .Add("sphere", {0, 0.01f, -0.45f}, {0, 0, 0}, {0.16f, 0.14f, 0.45f}, Skin())               // tail stalk
      .Pair("sphere", {0.14f, 0.01f, -0.68f}, {0, 25, 0}, {0.32f, 0.035f, 0.14f}, Darker(0.2f))  // flukes
      .Pair("sphere", {0.24f, -0.11f, 0.16f}, {0, 30, -25}, {0.3f, 0.03f, 0.12f}, Darker(0.2f))  // flippers
      .Pair("sphere", {0.185f, -0.05f, 0.36f}, {0, 0, 0}, Vec3(0.05f), Fixed(EyeBlack));
  return b.FitToUnit().Finish("whale");
}

ComposedModel Turtle() {
  ModelBuilder b;
  b.Add("sphere", {0, 0.04f, 0}, {0, 0, 0}, {0.66f, 0.32f, 0.78f}, Skin())                   // shell
      .Add("sphere", {0, 0.1f, -0.02f}, {0, 0, 0}, {0.42f, 0.24f, 0.52f}, Lighter(0.2f))     // plates
      .Add("cylinder", {0, 0, 0}, {0, 0, 0}, {0.7f, 0.015f, 0.82f}, Darker(0.3f))            // rim
      .Add("sphere", {0, -0.04f, 0}, {0, 0, 0}, {0.58f, 0.14f, 0.7f}, Fixed(BellyWhite))     // underside
      .Add("sphere", {0, 0.02f, 0.47f}, {0, 0, 0}, {0.17f, 0.15f, 0.22f}, Lighter(0.35f))    // head
      .Add("cone", {0, -0.01f, -0.44f}, {-90, 0, 0}, {0.06f, 0.12f, 0.04f}, Lighter(0.35f))  // tail
      .Pair("sphere", {0.055f, 0.06f, 0.54f}, {0, 0, 0}, Vec3(0.045f), Fixed(EyeBlack))
      .Pair("sphere", {0.34f, -0.02f, 0.22f}, {0, 35, 0}, {0.3f, 0.04f, 0.12f},
            Lighter(0.35f))  // front flippers
      .Pair("sphere", {0.28f, -0.02f, -0.3f}, {0, 50, 0}, {0.22f, 0.04f, 0.1f},
            Lighter(0.35f));  // back flippers
  return b.FitToUnit().Finish("turtle");
}

ComposedModel Crab() {
  ModelBuilder b;
  b.Add("sphere", {0, 0, 0}, {0, 0, 0}, {0.6f, 0.24f, 0.44f}, Skin())
      .Add("sphere", {0, -0.05f, 0}, {0, 0, 0}, {0.5f, 0.14f, 0.36f}, Lighter(0.35f))           // underside
      .Pair("capsule", {0.3f, 0, 0.2f}, {0, -40, -70}, {0.06f, 0.1f, 0.06f}, Darker(0.1f))      // arms
      .Pair("sphere", {0.36f, 0.02f, 0.36f}, {0, -20, 0}, {0.16f, 0.12f, 0.22f}, Skin())        // claws
      .Pair("cone", {0.33f, 0.02f, 0.49f}, {90, -20, 0}, {0.08f, 0.12f, 0.05f}, Darker(0.25f))  // pincers
      .Pair("cylinder", {0.08f, 0.15f, 0.18f}, {0, 0, 0}, {0.025f, 0.05f, 0.025f}, Skin())      // eye stalks
      .Pair("sphere", {0.08f, 0.21f, 0.18f}, {0, 0, 0}, Vec3(0.055f), Fixed(EyeBlack));
  for (int leg = 0; leg < 3; ++leg) {
    const float z = 0.08f - 0.13f * static_cast<float>(leg);
    b.Pair("capsule", {0.37f, -0.06f, z}, {0, 10.0f * static_cast<float>(leg - 1), 62},
           {0.035f, 0.1f, 0.035f}, Darker(0.1f));
  }
  return b.FitToUnit().Finish("crab");
}

ComposedModel Wife() {
  ModelBuilder b;
  b.Add("sphere", {0, 0, 0.12f}, {0, 0, 0}, {0.18f, 0.26f, 0.52f}, Skin())
      .Add("sphere", {0, -0.05f, 0.14f}, {0, 0, 0}, {0.16f, 0.17f, 0.42f}, Lighter(0.5f))
      .Add("sphere", {0, 0.17f, 0.02f}, {-8, 0, 0}, {0.02f, 0.2f, 0.5f}, Lighter(0.35f))  // long dorsal fin
      // A long flowing tail in two lobes, and long fins that trail like veils.
      .Add("sphere", {0, 0.07f, -0.32f}, {20, 0, 0}, {0.02f, 0.16f, 0.5f}, Lighter(0.35f))
      .Add("sphere", {0, -0.07f, -0.32f}, {-20, 0, 0}, {0.02f, 0.16f, 0.5f}, Lighter(0.35f))
      .Pair("sphere", {0.18f, -0.12f, 0.02f}, {0, 45, -30}, {0.36f, 0.02f, 0.1f}, Lighter(0.35f))
      .Pair("sphere", {0.07f, -0.17f, -0.02f}, {0, 60, -60}, {0.24f, 0.02f, 0.07f}, Lighter(0.35f))
      .Pair("sphere", {0.065f, 0.05f, 0.3f}, {0, 0, 0}, Vec3(0.05f), Fixed(EyeBlack));
  return b.FitToUnit().Finish("wife");
}

ComposedModel Egg() {
  ModelBuilder b;
  b.Add("sphere", {0, 0, 0}, {0, 0, 0}, {0.75f, 1.0f, 0.75f}, Skin());
  // Spots on the shell: each a small sphere centred on the surface, so half of it shows.
  constexpr std::array<std::array<float, 2>, 7> Spots{
      {{35, 20}, {60, 130}, {80, 250}, {100, 60}, {115, 190}, {130, 310}, {55, 320}}};
  for (const auto& [polar, around] : Spots) {
    const float t = polar * Engine::Deg2Rad;
    const float p = around * Engine::Deg2Rad;
    const Vec3 onShell(0.375f * std::sin(t) * std::cos(p), 0.5f * std::cos(t),
                       0.375f * std::sin(t) * std::sin(p));
    b.Add("sphere", onShell, {0, 0, 0}, Vec3(0.12f), Lighter(0.45f));
  }
  return b.Finish("egg");
}

/// A block of the unit box with rows of window panes on its four walls: `alongX` panes across
/// the walls that face +-Z (they span the box's width), `alongZ` across the walls that face +-X,
/// `rows` storeys. Panes shrink with their count, so a block stretched to a tall or long
/// building keeps windows of a plausible size when its variant has more of them. Far off the
/// same block is four walls that wear the panes as a texture and the roof's edge.
ComposedModel Building(std::string_view name, int alongX, int alongZ, int rows) {
  // Each pane is a box this deep centred on its wall: half of it stands out.
  constexpr float PaneDepth = 0.02f;
  constexpr auto Period = static_cast<float>(WindowPanes::Period);
  ModelBuilder near;
  ModelBuilder far;
  near.Add("box", {0, 0, 0}, {0, 0, 0}, Vec3(1.0f), Skin());
  for (int side = 0; side < 4; ++side) {
    const float yaw = 90.0f * static_cast<float>(side);
    const float a = yaw * Engine::Deg2Rad;
    const Vec3 out(std::sin(a), 0.0f, std::cos(a));
    const Vec3 across(std::cos(a), 0.0f, -std::sin(a));
    const int columns = side % 2 == 0 ? alongX : alongZ;
    const Vec3 pane(WindowPanes::Width / static_cast<float>(columns),
                    WindowPanes::Height / static_cast<float>(rows), PaneDepth);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(columns) - 0.5f;
        const float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(rows) - 0.5f;
        const bool lit = WindowPanes::Lit(column + side, row);
        near.Add("box", out * 0.5f + across * x + Vec3(0, y, 0), {0, yaw, 0}, pane,
                 Fixed(lit ? WindowPanes::LitColour : WindowPanes::DarkColour));
      }
    }
    // The quad faces -Z: turned half round past the wall's yaw it faces out, and its +X (where
    // its texture's u grows) runs against `across`, so u counts the columns backwards.
    const float columnCount = static_cast<float>(columns);
    far.Add("quad", out * 0.5f, {0, yaw + 180.0f, 0}, Vec3(1.0f), Skin())
        .Decal(WindowPanes::TextureName, Vec4((static_cast<float>(side) + columnCount) / Period, 0.0f,
                                              -columnCount / Period, static_cast<float>(rows) / Period));
  }
  const auto roofEdge = [](ModelBuilder& b) {
    b.Add("box", {0, 0.51f, 0}, {0, 0, 0}, {1.0f, 0.02f, 1.0f}, Darker(0.3f));
  };
  roofEdge(near);
  // The edge covers the roof, and nothing sees a block's underside: the walls are all it needs.
  roofEdge(far);
  ComposedModel model = near.Finish(name);
  model.farParts = far.Finish(name).parts;
  model.farDetail = PaneDepth * 0.5f;
  return model;
}

ComposedModel Door() {
  ModelBuilder b;
  b.Add("box", {0, -0.02f, 0}, {0, 0, 0}, {0.48f, 0.96f, 0.08f}, Skin())              // the leaf
      .Pair("box", {0.27f, 0, 0}, {0, 0, 0}, {0.06f, 1.0f, 0.1f}, Darker(0.35f))      // posts
      .Add("box", {0, 0.48f, 0}, {0, 0, 0}, {0.6f, 0.04f, 0.1f}, Darker(0.35f))       // lintel
      .Add("box", {0, 0.2f, -0.04f}, {0, 0, 0}, {0.34f, 0.3f, 0.02f}, Darker(0.15f))  // panels
      .Add("box", {0, -0.23f, -0.04f}, {0, 0, 0}, {0.34f, 0.36f, 0.02f}, Darker(0.15f))
      .Add("sphere", {0.17f, -0.02f, -0.05f}, {0, 0, 0}, Vec3(0.05f), Fixed(Brass));  // knob
  return b.Finish("door");
}

const std::vector<ComposedModel>& Table() {
  static const std::vector<ComposedModel> table{Shark(),
                                                Fish(),
                                                Octopus(),
                                                Crocodile(),
                                                Whale(),
                                                Turtle(),
                                                Crab(),
                                                Wife(),
                                                Egg(),
                                                Building("building", 3, 3, 4),
                                                Building("tenement", 3, 6, 4),
                                                Building("highrise", 3, 6, 9),
                                                Building("office", 6, 6, 8),
                                                Door()};
  return table;
}

}  // namespace

const ComposedModel* Find(std::string_view name) {
  for (const ComposedModel& model : Table()) {
    if (model.name == name) return &model;
  }
  return nullptr;
}

std::span<const std::string_view> Names() { return ModelNames; }

}  // namespace ComposedModels

}  // namespace Zavrin::Gl
