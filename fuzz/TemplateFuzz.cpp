// libFuzzer target: template and scene files, from the JSON text through instantiation into a
// fresh world with every engine component type, and a few frames of play.
//
// What must hold for any input: no crash, no sanitizer report, and either a built tree or a
// clear error with nothing of the failed tree left in the world.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

using namespace Engine;

constexpr std::string_view InputPath = "Fuzz/Input.template";

// Files a fuzzed entry may name: a nested template and an animator controller. The input itself
// is there too, under InputPath, so that naming it exercises the cycle check.
const std::map<std::string, std::string, std::less<>>& Files() {
  static const std::map<std::string, std::string, std::less<>> files{
      {"Entities/Child.template", R"({"name": "Child", "layer": "Monster",
          "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                         {"type": "Animator", "controller": "Entities/Monster.controller"},
                         {"type": "Marker", "name": "Spot", "group": 1}],
          "children": [{"name": "Model", "components": [{"type": "MeshRenderer", "mesh": "capsule"}]}]})"},
      {"Entities/Monster.controller", R"({
          "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Speed", "type": "float"}],
          "clips": [{"name": "Swim", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}]},
                    {"name": "Bite", "length": 0.3, "events": [{"time": 0.1, "function": "Attack1", "float": 2}]}],
          "states": [{"name": "Idle", "clip": "Swim"}, {"name": "Attack", "clip": "Bite"}],
          "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
                          {"from": "Attack", "to": "Idle", "hasExitTime": true}]})"},
  };
  return files;
}

const ComponentRegistry& Registry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    return r;
  }();
  return registry;
}

using Fuzz::Require;

void Play(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(i % 2 == 0 ? 0.02f : 0.05f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();

  const std::string text(reinterpret_cast<const char*>(data), size);
  TemplateAsset::ParseResult parsed = TemplateAsset::Parse(std::string(InputPath), text);
  if (!parsed.asset) {
    Require(!parsed.error.empty(), "a parse failure without a message");
    return 0;
  }

  TemplateLibrary library([&text](std::string_view path, std::string* error) -> std::optional<std::string> {
    if (path == InputPath) return text;
    const auto it = Files().find(path);
    if (it != Files().end()) return it->second;
    *error = "not found";
    return std::nullopt;
  });
  library.Add(parsed.asset);

  World world;
  // As a template under a holder that is already there.
  Object& holder = world.CreateObject("Holder");
  const InstantiateResult result = Instantiate(*parsed.asset, world, &holder, Registry(), library);
  if (result.Ok()) {
    Require(result.error.empty(), "a built tree with an error");
    Require(result.root->GetTransform().GetParent() == &holder.GetTransform(),
            "the root is not under the holder");
  } else {
    Require(!result.error.empty(), "a failed instantiation without a message");
    Require(world.ObjectCount() == 1 && holder.GetTransform().GetChildCount() == 0,
            "a failed tree left objects");
  }
  Play(world, 3);

  // As a scene beside it.
  const std::size_t before = world.ObjectCount();
  const SceneInstance scene = InstantiateScene(*parsed.asset, world, 7, Registry(), library);
  if (scene.Ok()) {
    Require(world.ObjectCount() >= before + scene.roots.size(), "a scene lost objects");
  } else {
    Require(scene.roots.empty() && world.ObjectCount() == before, "a failed scene left objects");
  }
  Play(world, 3);
  world.DestroyScene(7);
  world.Destroy(holder);
  Play(world, 1);
  Require(world.ObjectCount() == 0, "objects outlived their scene and holder");
  return 0;
}
