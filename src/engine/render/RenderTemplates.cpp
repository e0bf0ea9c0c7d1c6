/*
 * Turns JSON component entries of a template into drawing components on an object. The factories
 * refuse unknown keys first, then read ranged fields and layer masks into locals or a settings
 * struct, and add the component once those pass. Materials and the camera's target texture are
 * read after the component exists, so a failure there leaves it on the object until the failed
 * instantiation is torn down. Bool, colour and other plain reads do not stop a factory: a wrong
 * type yields the fallback and records an error, so a factory can return true although the
 * instantiation will fail.
 */
#include "engine/render/RenderTemplates.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialParser.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Engine {

namespace {

namespace Rules = TemplateFieldRules;
// Passed as the upper limit to Rules::ReadFloat for fields where only the lower limit matters.
constexpr float Unbounded = std::numeric_limits<float>::max();
// Larger render textures are a typo, not a preview.
constexpr int MaxTextureSize = 8192;

// An absent key takes `fallback`, so the error below is reached when the template spells out an
// empty name, as in "mesh": "".
bool ReadMesh(const FieldReader& fields, std::string_view fallback, std::string& out) {
  out = fields.String("mesh", fallback);
  if (!out.empty()) return true;
  fields.Error("field 'mesh' must name a mesh (\"box\", \"sphere\", \"capsule\", \"quad\", ... or a model)");
  return false;
}

// "material" (one) or "materials" (one per sub-mesh); each renderer gets materials of its own.
bool ReadMaterials(const FieldReader& fields, std::vector<std::shared_ptr<Material>>& out) {
  if (fields.Has("material") && fields.Has("materials")) {
    fields.Error("give 'material' or 'materials', not both");
    return false;
  }
  // Entries are held by pointer, so the JSON is not copied; `names` runs parallel to them, so that
  // an error can say "materials[2]" rather than just "materials".
  std::vector<const nlohmann::json*> entries;
  std::vector<std::string> names;
  if (fields.Has("material")) {
    entries.push_back(&fields.Raw("material"));
    names.emplace_back("material");
  } else if (fields.Has("materials")) {
    const nlohmann::json& list = fields.Raw("materials");
    if (!list.is_array()) {
      fields.Error("field 'materials': expected a list of material objects");
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      entries.push_back(&list[i]);
      names.push_back("materials[" + std::to_string(i) + "]");
    }
  } else {
    // With neither key the renderer still gets one default material. An explicit empty "materials"
    // list is different: it passes the loop below without adding any, leaving the renderer with
    // none.
    out.push_back(std::make_shared<Material>());
    return true;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string error;
    std::optional<Material> material = ParseMaterial(*entries[i], &error);
    if (!material) {
      fields.Error("field '" + names[i] + "': " + error);
      return false;
    }
    // A new Material is made per entry and per call, so two objects built from the same template
    // never share one, and editing the shared material of the first leaves the second alone.
    out.push_back(std::make_shared<Material>(std::move(*material)));
  }
  return true;
}

// Common tail of both mesh renderer factories. The component is already attached, so its own
// current values serve as the shadow fallbacks, and returning false relies on the caller's
// instantiation being abandoned to remove it.
bool ReadRendererFields(Renderer& renderer, const FieldReader& fields) {
  std::vector<std::shared_ptr<Material>> materials;
  if (!ReadMaterials(fields, materials)) return false;
  renderer.SetSharedMaterials(std::move(materials));
  renderer.SetCastShadows(fields.Bool("castShadows", renderer.GetCastShadows()));
  renderer.SetReceiveShadows(fields.Bool("receiveShadows", renderer.GetReceiveShadows()));
  Rules::ApplyEnabled(renderer, fields);
  return true;
}

// The || chain matters: an unknown key returns before the mesh is read, and the component is added
// only when both checks pass. Materials come last because they are set on the finished component.
bool AddMeshRenderer(Object& object, const FieldReader& fields) {
  std::string mesh;
  if (!Rules::CheckKnown(fields, {"mesh", "material", "materials", "castShadows", "receiveShadows"}) ||
      !ReadMesh(fields, "box", mesh)) {
    return false;
  }
  return ReadRendererFields(object.AddComponent<MeshRenderer>(std::move(mesh)), fields);
}

bool AddSkinnedMeshRenderer(Object& object, const FieldReader& fields) {
  std::string mesh;
  if (!Rules::CheckKnown(fields,
                         {"mesh", "material", "materials", "castShadows", "receiveShadows", "rootBone"}) ||
      !ReadMesh(fields, "capsule", mesh)) {
    return false;
  }
  auto& renderer = object.AddComponent<SkinnedMeshRenderer>(std::move(mesh));
  // The path is stored as text and not looked up here, so a bone that does not exist raises no
  // error at this point.
  renderer.SetRootBone(fields.String("rootBone", ""));
  return ReadRendererFields(renderer, fields);
}

// "Everything", "Nothing", a layer name, a list of layer names, or the mask as a number.
// Absent: `fallback`.
bool ReadLayerMask(const FieldReader& fields, std::string_view key, std::uint32_t fallback,
                   std::uint32_t& out) {
  // `out` is overwritten along the way and may hold a partial mask after a failure, so callers
  // must use it only when this returns true.
  out = fallback;
  if (!fields.Has(key)) return true;
  const nlohmann::json& raw = fields.Raw(key);
  // Negative and fractional numbers are not unsigned JSON numbers, so they fall through, as does a
  // number above Layers::Everything, to the error at the end of the chain.
  if (raw.is_number_unsigned() && raw.get<std::uint64_t>() <= Layers::Everything) {
    out = static_cast<std::uint32_t>(raw.get<std::uint64_t>());
    return true;
  }
  std::vector<std::string> names;
  if (raw.is_string()) {
    const std::string& text = raw.get_ref<const std::string&>();
    // The two reserved words are compared before any layer lookup, so a layer with either name
    // could not be selected by a single string, only inside a list.
    out = Layers::Everything;
    if (text == "Everything") return true;
    out = 0;
    if (text == "Nothing") return true;
    names.push_back(text);
  } else if (raw.is_array()) {
    names = fields.StringList(key);
    // A shorter result means that some item was not a string. Going on would build a mask that
    // silently lacks a layer.
    if (names.size() != raw.size()) return false;  // the reader has reported it
  } else {
    fields.Error("field '" + std::string(key) +
                 "': expected \"Everything\", \"Nothing\", layer names or a mask number");
    return false;
  }
  // Each name sets one bit: layers 0 and 3 give 1 | 8 = 9. Repeated names change nothing, and an
  // empty list leaves 0, the same as "Nothing".
  out = 0;
  for (const std::string& name : names) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      fields.Error("field '" + std::string(key) + "': unknown layer '" + name + "'");
      return false;
    }
    out |= 1u << layer;
  }
  return true;
}

// [width, height] in pixels; the texture is made by the world's render system.
bool ReadTargetTexture(Object& object, const FieldReader& fields, Camera& camera) {
  if (!fields.Has("targetTexture")) return true;
  const nlohmann::json& raw = fields.Raw("targetTexture");
  // Anything but an array becomes an empty list, which fails the two-element test below, so one
  // message covers a wrong type and a wrong count.
  const std::vector<float> size = raw.is_array() ? fields.FloatList("targetTexture") : std::vector<float>{};
  const bool whole = size.size() == 2 && size[0] == static_cast<float>(static_cast<int>(size[0])) &&
                     size[1] == static_cast<float>(static_cast<int>(size[1]));
  // A size under one pixel is refused here, whereas CreateRenderTexture would raise it to one with
  // a warning. A template therefore can't ask for [0, 256] and quietly get a different texture.
  if (!whole || size[0] < 1.0f || size[1] < 1.0f || size[0] > MaxTextureSize || size[1] > MaxTextureSize) {
    fields.Error("field 'targetTexture': expected [width, height] in whole pixels, 1.." +
                 std::to_string(MaxTextureSize));
    return false;
  }
  camera.SetTargetTexture(object.GetWorld().GetSystem<RenderSystem>().CreateRenderTexture(
      static_cast<int>(size[0]), static_cast<int>(size[1])));
  return true;
}

bool AddCamera(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields,
                         {"fieldOfView", "nearClipPlane", "farClipPlane", "orthographic", "orthographicSize",
                          "cullingMask", "depth", "backgroundColor", "viewportRect", "targetTexture"})) {
    return false;
  }
  // Attached to no object; it only supplies the fallbacks, so absent keys follow the defaults of
  // the Camera class without repeating its numbers here.
  const Camera defaults;
  float fov = 0.0f;
  float nearPlane = 0.0f;
  float farPlane = 0.0f;
  float size = 0.0f;
  std::uint32_t mask = 0;
  Vec4 viewport{0.0f};
  if (!Rules::ReadFloat(fields, "fieldOfView", defaults.GetFieldOfView(), 1e-3f, 179.0f, fov) ||
      !Rules::ReadFloat(fields, "nearClipPlane", defaults.GetNearClipPlane(), 1e-4f, Unbounded, nearPlane) ||
      !Rules::ReadFloat(fields, "farClipPlane", defaults.GetFarClipPlane(), 1e-4f, Unbounded, farPlane) ||
      !Rules::ReadFloat(fields, "orthographicSize", defaults.GetOrthographicSize(), 1e-4f, Unbounded, size) ||
      !ReadLayerMask(fields, "cullingMask", Layers::Everything, mask) ||
      !Rules::ReadVec4(fields, "viewportRect", defaults.GetViewportRect(), viewport)) {
    return false;
  }
  // Compared after both reads, so a template that sets just one plane is checked against the
  // default of the other. Equal planes are refused too, since they enclose no depth.
  if (farPlane <= nearPlane) {
    fields.Error("field 'farClipPlane' must be beyond 'nearClipPlane'");
    return false;
  }
  // z and w are the width and height of the rectangle; x and y are not checked here.
  if (viewport.z <= 0.0f || viewport.w <= 0.0f) {
    fields.Error("field 'viewportRect' must have a positive width and height");
    return false;
  }
  auto& camera = object.AddComponent<Camera>();
  camera.SetFieldOfView(fov);
  camera.SetNearClipPlane(nearPlane);
  camera.SetFarClipPlane(farPlane);
  camera.SetOrthographic(fields.Bool("orthographic", false));
  camera.SetOrthographicSize(size);
  camera.SetCullingMask(mask);
  camera.SetDepth(fields.Float("depth", defaults.GetDepth()));
  camera.SetBackgroundColor(fields.Color("backgroundColor", defaults.GetBackgroundColor()));
  camera.SetViewportRect(viewport);
  Rules::ApplyEnabled(camera, fields);
  // Left until last so that a camera refused by the checks above creates no render texture and
  // does not use up a number in the world's texture names.
  return ReadTargetTexture(object, fields, camera);
}

bool AddLight(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"lightType", "color", "intensity", "range", "spotAngle", "shadows"}))
    return false;
  const Light defaults;
  int type = 0;
  float intensity = 0.0f;
  float range = 0.0f;
  float spotAngle = 0.0f;
  // An absent "lightType" gives index 0, Directional, whatever type a default Light has; the other
  // fallbacks come from `defaults`.
  if (!Rules::ReadEnum(fields, "lightType", {"Directional", "Point", "Spot"}, 0, type) ||
      !Rules::ReadFloat(fields, "intensity", defaults.GetIntensity(), 0.0f, Unbounded, intensity) ||
      !Rules::ReadFloat(fields, "range", defaults.GetRange(), 0.0f, Unbounded, range) ||
      !Rules::ReadFloat(fields, "spotAngle", defaults.GetSpotAngle(), 0.0f, 179.0f, spotAngle)) {
    return false;
  }
  auto& light = object.AddComponent<Light>();
  // The index is cast directly, so the names passed to ReadEnum must stay in the order of the
  // LightType enumerators.
  light.SetType(static_cast<LightType>(type));
  light.SetColor(fields.Color("color", defaults.GetColor()));
  light.SetIntensity(intensity);
  light.SetRange(range);
  light.SetSpotAngle(spotAngle);
  light.SetShadows(fields.Bool("shadows", defaults.GetShadows()));
  Rules::ApplyEnabled(light, fields);
  return true;
}

bool AddParticleSystem(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"duration", "loop", "startLifetime", "startSize", "startColor",
                                  "playOnAwake", "simulationSpeed", "scale"})) {
    return false;
  }
  ParticleSystemSettings settings;
  // Each field is both fallback and destination, so an absent key keeps the default from
  // ParticleSystemSettings.
  if (!Rules::ReadFloat(fields, "duration", settings.duration, 0.0f, Unbounded, settings.duration) ||
      !Rules::ReadFloat(fields, "startLifetime", settings.startLifetime, 0.0f, Unbounded,
                        settings.startLifetime) ||
      !Rules::ReadFloat(fields, "startSize", settings.startSize, 0.0f, Unbounded, settings.startSize) ||
      !Rules::ReadFloat(fields, "simulationSpeed", settings.simulationSpeed, 0.0f, Unbounded,
                        settings.simulationSpeed) ||
      !Rules::ReadFloat(fields, "scale", settings.scale, 0.0f, Unbounded, settings.scale)) {
    return false;
  }
  settings.loop = fields.Bool("loop", settings.loop);
  settings.startColor = fields.Color("startColor", settings.startColor);
  settings.playOnAwake = fields.Bool("playOnAwake", settings.playOnAwake);
  // The component is constructed from the complete settings, so they must all be read before this
  // line; nothing is set on it later except the enabled flag.
  Rules::ApplyEnabled(object.AddComponent<ParticleSystem>(settings), fields);
  return true;
}

// { "type": "ShadowProjector", "size": 1.5, "opacity": 0.6, "farDistance": 20,
//   "ignoreLayers": ["ShadowProjector", "Player"] }
bool AddShadowProjector(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"size", "opacity", "farDistance", "ignoreLayers"})) return false;
  ShadowProjector defaults;
  float size = 0.0f;
  float opacity = 0.0f;
  float farDistance = 0.0f;
  std::uint32_t ignore = 0;
  // An opacity outside 0..1, such as 1.5, is reported as an error instead of reaching the clamp in
  // SetOpacity. "ignoreLayers" replaces the default mask rather than adding to it: ["Player"]
  // alone drops the shadow layer, which has to be listed again to stay ignored.
  if (!Rules::ReadFloat(fields, "size", defaults.GetSize(), 0.0f, Unbounded, size) ||
      !Rules::ReadFloat(fields, "opacity", defaults.GetOpacity(), 0.0f, 1.0f, opacity) ||
      !Rules::ReadFloat(fields, "farDistance", defaults.GetFarDistance(), 0.0f, Unbounded, farDistance) ||
      !ReadLayerMask(fields, "ignoreLayers", defaults.GetIgnoreLayers(), ignore)) {
    return false;
  }
  auto& projector = object.AddComponent<ShadowProjector>();
  projector.SetSize(size);
  projector.SetOpacity(opacity);
  projector.SetFarDistance(farDistance);
  projector.SetIgnoreLayers(ignore);
  Rules::ApplyEnabled(projector, fields);
  return true;
}

}  // namespace

// These strings are what templates write under "type", so changing one stops existing templates
// from finding their factory. The factories keep no state between calls.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register("MeshRenderer", AddMeshRenderer);
  registry.Register("SkinnedMeshRenderer", AddSkinnedMeshRenderer);
  registry.Register("Camera", AddCamera);
  registry.Register("Light", AddLight);
  registry.Register("ParticleSystem", AddParticleSystem);
  registry.Register("ShadowProjector", AddShadowProjector);
}

}  // namespace Engine
