/*
 * Builds the objects described by JSON entries into a world, in two phases. BuildRoot walks an
 * entry recursively, creating objects, applying fields, running component factories and descending
 * into children and nested templates, while the root is held inactive and object references are
 * only queued. Finish then resolves the queue and activates the roots. Once an error is recorded
 * the remaining steps stop early, and Finish or the destructor destroys the roots built so far.
 * Callers therefore make their BuildRoot calls first and call Finish once, last.
 */
#include "engine/templates/TemplateBuilder.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateFieldReader.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateValues.h"

namespace Engine {

namespace {
constexpr std::string_view DefaultObjectName = "GameObject";

std::string Field(std::string_view key) { return "field '" + std::string(key) + "'"; }

// Extends a JSON pointer by a list and a position: "/children/2" with "components" and 0 gives
// "/children/2/components/0".
std::string Index(const std::string& pointer, std::string_view list, std::size_t index) {
  return pointer + "/" + std::string(list) + "/" + std::to_string(index);
}
}  // namespace

TemplateBuilder::TemplateBuilder(World& world, const ComponentRegistry& registry, TemplateLibrary& library)
    : m_World(world), m_Registry(registry), m_Library(library) {}

TemplateBuilder::~TemplateBuilder() {
  if (!m_Finished) Abandon();
}

// The message must not be empty: Failed tests only whether m_Error has text.
void TemplateBuilder::Fail(std::string message) {
  if (m_Error.empty()) m_Error = std::move(message);
}

void TemplateBuilder::Fail(const Frame& frame, std::string_view pointer, std::string_view qualifier,
                           std::string_view message) {
  const TemplatePlace place{frame.asset->GetPath(), pointer, frame.includedFrom};
  Fail(place.Describe(qualifier, message));
}

std::optional<std::string> TemplateBuilder::ReadAsset(std::string_view path, std::string* error) const {
  return m_Library.ReadText(path, error);
}

void TemplateBuilder::AddReference(Object& root, std::string path, std::function<void(Transform*)> use,
                                   std::string missing) {
  m_References.push_back(Reference{&root, std::move(path), std::move(use), std::move(missing)});
}

Object* TemplateBuilder::BuildRoot(const TemplateAsset& asset, const nlohmann::json& entry,
                                   std::string_view pointer, Object* parent) {
  if (Failed()) return nullptr;
  Frame frame{&asset, nullptr, {}};
  // The cycle check starts afresh for each root, with the root's own file as the outermost. The
  // frame and this list hold plain pointers, so the caller keeps the asset alive during the call.
  m_Files.assign(1, &asset);
  return BuildEntry(frame, entry, std::string(pointer), parent, true, 0);
}

// Recursive core for one entry. The object exists, and the frame has its root, before fields,
// components and children are handled, in that order. For a nested template the whole inner tree
// is built first, so this entry's keys then override or extend it. A null result only signals
// failure; objects already made stay in the world until Abandon.
Object* TemplateBuilder::BuildEntry(Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                                    Object* parent, bool outermost, int depth) {
  if (!entry.is_object()) {
    Fail(frame, pointer, {}, "expected an object entry");
    return nullptr;
  }
  // The root is depth 0, so depth 64 is accepted and 65 refused. Entering a nested template uses
  // up a level of its own.
  if (depth > MaxDepth) {
    Fail(frame, pointer, {}, "objects nested deeper than " + std::to_string(MaxDepth) + " levels");
    return nullptr;
  }
  Object* object = nullptr;
  if (entry.contains("template")) {
    object = BuildNested(frame, entry, pointer, parent, outermost, depth);
    if (object == nullptr) return nullptr;
  } else {
    // An entry that names a template is not counted here; the object is counted once, where the
    // nested file creates it.
    if (++m_ObjectCount > MaxObjects) {
      Fail(frame, pointer, {}, "more than " + std::to_string(MaxObjects) + " objects");
      return nullptr;
    }
    const std::string_view name = pointer.empty() ? frame.asset->GetStem() : DefaultObjectName;
    object = &m_World.CreateObject(std::string(name), parent);
    if (outermost) {
      // Nothing below wakes up until the whole tree is ready.
      object->SetActive(false);
      m_Roots.push_back(Root{object, true});
    }
  }
  // Children share their file's frame, so only the file's top entry sets this. It must happen
  // before AddComponents, which hands the root to the field reader for resolving references.
  if (frame.root == nullptr) frame.root = object;
  ApplyFields(frame, entry, pointer, *object, outermost);
  AddComponents(frame, entry, pointer, *object);
  AddChildren(frame, entry, pointer, *object, depth);
  return Failed() ? nullptr : object;
}

Object* TemplateBuilder::BuildNested(Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                                     Object* parent, bool outermost, int depth) {
  const nlohmann::json& pathValue = entry["template"];
  if (!pathValue.is_string()) {
    Fail(frame, pointer, Field("template"), "expected a template path");
    return nullptr;
  }
  const std::string& path = pathValue.get_ref<const std::string&>();
  // m_Files holds only the files currently being built, so two siblings may use the same template,
  // while A -> B -> A is caught before A is loaded again.
  const bool cycle = std::any_of(m_Files.begin(), m_Files.end(),
                                 [&](const TemplateAsset* file) { return file->GetPath() == path; });
  if (cycle) {
    std::string chain;
    for (const TemplateAsset* file : m_Files) chain += file->GetPath() + " -> ";
    Fail(frame, pointer, Field("template"), "template cycle " + chain + path);
    return nullptr;
  }
  std::string error;
  // This pointer keeps the asset alive during the recursion below, since nested and m_Files refer
  // to it without owning it.
  const std::shared_ptr<const TemplateAsset> asset = m_Library.Load(path, &error);
  if (!asset) {
    Fail(frame, pointer, Field("template"), error);
    return nullptr;
  }
  // The trail runs outwards: for C used in B at /children/0, and B used in A at /children/1, it
  // reads " (included from B: /children/0) (included from A: /children/1)".
  Frame nested{asset.get(), nullptr,
               " (included from " + frame.asset->GetPath() + (pointer.empty() ? "" : ": " + pointer) + ")" +
                   frame.includedFrom};
  m_Files.push_back(asset.get());
  Object* object = BuildEntry(nested, asset->GetRoot(), std::string(), parent, outermost, depth + 1);
  m_Files.pop_back();
  return object;
}

void TemplateBuilder::ApplyFields(const Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                                  Object& object, bool outermost) {
  // The top of a file may carry keys for the code that loads it (a form's logic class).
  const bool lenient = pointer.empty();
  for (const auto& [key, value] : entry.items()) {
    if (Failed()) return;
    if (key == "template" || key == "components" || key == "children") continue;
    if (key == "name" || key == "tag") {
      if (!value.is_string()) {
        Fail(frame, pointer, Field(key), "expected a string");
      } else if (key == "name") {
        object.SetName(value.get<std::string>());
      } else {
        object.SetTag(value.get<std::string>());
      }
    } else if (key == "layer") {
      if (const std::optional<int> layer = TemplateValues::ToLayer(value)) {
        object.SetLayer(*layer);
      } else if (value.is_string()) {
        Fail(frame, pointer, Field(key), "unknown layer '" + value.get<std::string>() + "'");
      } else {
        Fail(frame, pointer, Field(key), "expected a layer name or a number 0..31");
      }
    } else if (key == "active") {
      if (!value.is_boolean()) {
        Fail(frame, pointer, Field(key), "expected true or false");
      } else if (outermost) {
        // The object itself stays inactive until Finish. Only outermost entries add to m_Roots, so
        // back() is this root. For a nested template the including entry is applied after the
        // inner one, so its flag wins.
        m_Roots.back().active = value.get<bool>();
      } else {
        object.SetActive(value.get<bool>());
      }
    } else if (key == "position" || key == "rotation") {
      const std::optional<Vec3> vector = TemplateValues::ToVec3(value);
      if (!vector) {
        Fail(frame, pointer, Field(key), "expected [x, y, z]");
      } else if (key == "position") {
        object.GetTransform().SetLocalPosition(*vector);
      } else {
        object.GetTransform().SetLocalEulerAngles(*vector);
      }
    } else if (key == "scale") {
      std::optional<Vec3> scale = TemplateValues::ToVec3(value);
      if (const std::optional<float> uniform = TemplateValues::ToFloat(value)) scale = Vec3{*uniform};
      if (scale) {
        object.GetTransform().SetLocalScale(*scale);
      } else {
        Fail(frame, pointer, Field(key), "expected a number or [x, y, z]");
      }
    } else if (!lenient) {
      Fail(frame, pointer, {}, "unknown field '" + key + "'");
    }
  }
}

void TemplateBuilder::AddComponents(Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                                    Object& object) {
  const auto it = entry.find("components");
  if (it == entry.end() || Failed()) return;
  if (!it->is_array()) {
    Fail(frame, pointer, Field("components"), "expected a list of component entries");
    return;
  }
  for (std::size_t i = 0; i < it->size() && !Failed(); ++i) {
    AddComponent(frame, (*it)[i], Index(pointer, "components", i), object);
  }
}

void TemplateBuilder::AddComponent(Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                                   Object& object) {
  if (!entry.is_object()) {
    Fail(frame, pointer, {}, "expected a component entry");
    return;
  }
  const auto typeIt = entry.find("type");
  if (typeIt == entry.end() || !typeIt->is_string()) {
    Fail(frame, pointer, Field("type"), "expected a component type name");
    return;
  }
  const std::string& typeName = typeIt->get_ref<const std::string&>();
  const ComponentRegistry::Factory* factory = m_Registry.Find(typeName);
  if (factory == nullptr) {
    Fail(frame, pointer, {}, "Unknown component type '" + typeName + "'");
    return;
  }
  const TemplatePlace place{frame.asset->GetPath(), pointer, frame.includedFrom};
  const TemplateFieldReader fields(*this, place, typeName, entry, *frame.root);
  bool added = false;
  // Factories come from every module; a slip in one must not take the game down.
  try {
    added = (*factory)(object, fields);
  } catch (const std::exception& e) {
    fields.Error(std::string("failed: ") + e.what());
  } catch (...) {
    fields.Error("failed");
  }
  // A factory that returns false without giving a reason must still fail the build, while an error
  // it already reported is left as the message.
  if (!added && !fields.HasError()) fields.Error("could not be added");
}

void TemplateBuilder::AddChildren(Frame& frame, const nlohmann::json& entry, const std::string& pointer,
                                  Object& object, int depth) {
  const auto it = entry.find("children");
  if (it == entry.end() || Failed()) return;
  if (!it->is_array()) {
    Fail(frame, pointer, Field("children"), "expected a list of object entries");
    return;
  }
  for (std::size_t i = 0; i < it->size() && !Failed(); ++i) {
    // The result can be ignored: a failure is held in m_Error, which ends this loop and those of
    // the callers.
    BuildEntry(frame, (*it)[i], Index(pointer, "children", i), &object, false, depth + 1);
  }
}

// Runs once the trees are built, so a path may name an object created after the component that
// asked for it. Paths are searched under the root of the file they came from; an empty path gives
// that root itself.
void TemplateBuilder::ResolveReferences() {
  for (std::size_t i = 0; i < m_References.size() && !Failed(); ++i) {
    Reference& reference = m_References[i];
    Transform& root = reference.root->GetTransform();
    Transform* target = reference.path.empty() ? &root : root.Find(reference.path);
    if (target == nullptr) Fail(reference.missing);
    try {
      reference.use(target);
    } catch (const std::exception& e) {
      Fail(reference.missing + " (failed: " + e.what() + ")");
    }
  }
  m_References.clear();
}

bool TemplateBuilder::Finish(std::optional<bool> activeOverride) {
  if (!Failed()) ResolveReferences();
  if (Failed()) {
    Abandon();
    return false;
  }
  // Set before activation, so the destructor leaves the roots alone from here on.
  m_Finished = true;
  // An override beats each root's own flag: with false given, a root whose entry says active true
  // stays inactive.
  for (const Root& root : m_Roots) root.object->SetActive(activeOverride.value_or(root.active));
  return true;
}

void TemplateBuilder::Abandon() {
  // The references point at objects about to be destroyed, so they go first. With the roots
  // cleared too, a second call finds nothing to do.
  m_References.clear();
  // Newest first: a later root may sit under an earlier one's parent, never inside it.
  for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it) m_World.DestroyImmediate(*it->object);
  m_Roots.clear();
  m_Finished = true;
}

}  // namespace Engine
