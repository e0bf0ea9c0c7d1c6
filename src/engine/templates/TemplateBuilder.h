#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates/TemplatePlace.h"

namespace Engine {

class ComponentRegistry;
class Object;
class TemplateAsset;
class TemplateLibrary;
class Transform;
class World;

/// One instantiation in progress: builds object entries into the world under inactive roots,
/// gathers the first error and the object references to resolve, then either switches the
/// roots on (Finish) or removes everything it built. Used by Instantiate and InstantiateScene.
class TemplateBuilder {
 public:
  /// Deeper object nesting (children and nested templates together) is refused.
  static constexpr int MaxDepth = 64;
  /// More objects in one instantiation are refused (a template nesting another many times
  /// over could otherwise grow without bound).
  static constexpr std::size_t MaxObjects = 100000;

  TemplateBuilder(World& world, const ComponentRegistry& registry, TemplateLibrary& library);
  /// Removes whatever was built unless Finish succeeded.
  ~TemplateBuilder();
  TemplateBuilder(const TemplateBuilder&) = delete;
  TemplateBuilder& operator=(const TemplateBuilder&) = delete;

  /// Builds the object entry `entry` found at `pointer` of `asset` under `parent`, kept
  /// inactive for now. Returns the new root, or nullptr after recording an error.
  Object* BuildRoot(const TemplateAsset& asset, const nlohmann::json& entry, std::string_view pointer,
                    Object* parent);
  /// Resolves the references, then gives every root its active flag (or `activeOverride`).
  /// False when an error was recorded at any point; everything built is then gone.
  bool Finish(std::optional<bool> activeOverride);

  const std::string& GetError() const { return m_Error; }
  bool Failed() const { return !m_Error.empty(); }

  // For the field reader of a component entry --------------------------------------------------
  /// Keeps the first error only: later ones are mostly consequences of it.
  void Fail(std::string message);
  std::optional<std::string> ReadAsset(std::string_view path, std::string* error) const;
  /// `path` is resolved under `root` once everything is built; `missing` is the error when
  /// it names nothing.
  void AddReference(Object& root, std::string path, std::function<void(Transform*)> use, std::string missing);

 private:
  struct Frame {
    const TemplateAsset* asset;
    Object* root = nullptr;    // the first object built from this file's entry
    std::string includedFrom;  // see TemplatePlace
  };
  struct Root {
    Object* object;
    bool active;
  };
  struct Reference {
    Object* root;
    std::string path;
    std::function<void(Transform*)> use;
    std::string missing;
  };

  Object* BuildEntry(Frame& frame, const nlohmann::json& entry, const std::string& pointer, Object* parent,
                     bool outermost, int depth);
  Object* BuildNested(Frame& frame, const nlohmann::json& entry, const std::string& pointer, Object* parent,
                      bool outermost, int depth);
  void ApplyFields(const Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                   Object& object, bool outermost);
  void AddComponents(Frame& frame, const nlohmann::json& entry, const std::string& pointer, Object& object);
  void AddComponent(Frame& frame, const nlohmann::json& entry, const std::string& pointer, Object& object);
  void AddChildren(Frame& frame, const nlohmann::json& entry, const std::string& pointer, Object& object,
                   int depth);
  void Fail(const Frame& frame, std::string_view pointer, std::string_view qualifier,
            std::string_view message);
  void ResolveReferences();
  void Abandon();

  World& m_World;
  const ComponentRegistry& m_Registry;
  TemplateLibrary& m_Library;
  std::vector<Root> m_Roots;
  std::vector<Reference> m_References;
  std::vector<const TemplateAsset*> m_Files;  // the files being built, outermost first (cycle check)
  std::size_t m_ObjectCount = 0;
  bool m_Finished = false;
  std::string m_Error;
};

}  // namespace Engine
