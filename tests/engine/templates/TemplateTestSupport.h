/*
 * Supplies the template tests with a file source in memory, components that record what they were
 * given, and a registry of factories, some of which fail in a chosen way. A test fills the files,
 * hands their loader to a library and builds trees with the registry, then reads the recorded
 * values back from the components.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/templates/AssetLoader.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"

namespace TemplateTest {

using namespace Engine;

/// Files in memory; counts reads so tests can see what was parsed again.
struct MemoryFiles {
  std::map<std::string, std::string, std::less<>> files;
  mutable std::map<std::string, int, std::less<>> reads;

  // The returned loader captures this, so the object must outlive the loader and stay at the same
  // address. A missing path writes through error, which must then be a valid pointer.
  AssetLoader Loader() const {
    return [this](std::string_view path, std::string* error) -> std::optional<std::string> {
      // Counted before the lookup, so failed reads are included.
      ++reads[std::string(path)];
      const auto it = files.find(path);
      if (it == files.end()) {
        *error = "not found";
        return std::nullopt;
      }
      return it->second;
    };
  }
};

/// A component that keeps every kind of field it was given.
struct Probe final : Component {
  std::string_view TypeName() const override { return "Probe"; }
  // These initial values mostly differ from the factory's fallbacks, so a field that was not set
  // can be told apart.
  float radius = 0.0f;
  int count = 0;
  bool flag = false;
  std::string mesh;
  Vec2 size{0.0f};
  Vec3 center{0.0f};
  Vec4 color{0.0f};
  std::vector<std::string> names;
  std::vector<float> weights;
  Transform* target = nullptr;
  bool targetResolved = false;
};

/// A behaviour that notes what it saw when it woke up.
struct Watcher final : Behaviour {
  float speed = 0.0f;
  Transform* target = nullptr;
  int awakeCalls = 0;
  int enableCalls = 0;
  // A value that no fallback gives, showing that Awake has not run.
  float speedAtAwake = -1.0f;
  Transform* targetAtAwake = nullptr;
  std::size_t childrenAtAwake = 0;
  bool siblingProbeAtAwake = false;
  void Awake() override {
    ++awakeCalls;
    speedAtAwake = speed;
    targetAtAwake = target;
    childrenAtAwake = GetTransform().GetChildCount();
    siblingProbeAtAwake = GetObject().GetComponent<Probe>() != nullptr;
  }
  void OnEnable() override { ++enableCalls; }
};

inline ComponentRegistry MakeRegistry() {
  ComponentRegistry registry;
  registry.Register("Probe", [](Object& object, const FieldReader& fields) {
    auto& probe = object.AddComponent<Probe>();
    probe.radius = fields.Float("radius", 0.5f);
    probe.count = fields.Int("count", 1);
    probe.flag = fields.Bool("flag", false);
    probe.mesh = fields.String("mesh", "cube");
    probe.size = fields.GetVec2("size", Vec2{1.0f});
    probe.center = fields.GetVec3("center", Vec3{0.0f});
    probe.color = fields.Color("color", Vec4{1.0f});
    probe.names = fields.StringList("names");
    probe.weights = fields.FloatList("weights");
    if (fields.Has("target")) {
      // The path can name an object that is not built yet, so the callback runs later. It captures
      // the component by reference, which must stay valid until then.
      fields.ResolveLater(fields.String("target", ""), [&probe](Transform* t) {
        probe.target = t;
        probe.targetResolved = true;
      });
    }
    return true;
  });
  registry.Register("Watcher", [](Object& object, const FieldReader& fields) {
    auto& watcher = object.AddComponent<Watcher>();
    watcher.speed = fields.Float("speed", 0.0f);
    // Without a target the path is empty, which resolves to the template's top.
    fields.ResolveLater(fields.String("target", ""), [&watcher](Transform* t) { watcher.target = t; });
    return true;
  });
  registry.Register("Refuses", [](Object&, const FieldReader&) { return false; });
  registry.Register("Throws", [](Object&, const FieldReader& fields) -> bool {
    return fields.Raw("value").get<int>() > 0;  // a string value makes nlohmann throw
  });
  // A failed read returns false here, yet the reported error is the read's own message.
  registry.Register("NeedsAsset", [](Object&, const FieldReader& fields) {
    return fields.ReadAsset(fields.String("controller", "")).has_value();
  });
  return registry;
}

inline std::shared_ptr<const TemplateAsset> Parse(std::string path, std::string_view text) {
  TemplateAsset::ParseResult parsed = TemplateAsset::Parse(std::move(path), text);
  // EXPECT is used because ASSERT needs a void function; on failure the caller receives null.
  EXPECT_TRUE(parsed.asset) << parsed.error;
  return parsed.asset;
}

}  // namespace TemplateTest
