/*
 * Carries baked lighting data from a template to the render system. AddFromTemplate checks and
 * stores the lightmap entries, the mode and the light probes, and Start writes them into the
 * world's lightmap settings. Start reads lightmapDatas, not the separate far and near lists.
 */
#include "game/Scene/ShaderSaver.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/log/Log.h"

namespace Zavrin {

// The result is as long as the longer list, and a missing partner stays at its default: three far
// and two near names give three entries, the last with only a colour map.
std::vector<Engine::LightmapData> ShaderSaver::PairLightmaps(const std::vector<std::string>& far,
                                                             const std::vector<std::string>& near) {
  std::vector<Engine::LightmapData> paired(std::max(far.size(), near.size()));
  for (std::size_t i = 0; i < paired.size(); ++i) {
    if (i < far.size()) paired[i].lightmapColor = far[i];
    if (i < near.size()) paired[i].lightmapDir = near[i];
  }
  return paired;
}

void ShaderSaver::Start() {
  Engine::World& world = GetWorld();
  // Outside play mode the world's lightmap settings are left as they are.
  if (!world.GetApplication().IsPlaying()) return;
  auto& render = world.GetSystem<Engine::RenderSystem>();
  // The current settings are fetched first so that members not assigned below keep their values.
  Engine::LightmapSettings settings = render.GetLightmapSettings();
  settings.lightmaps = lightmapDatas;
  settings.lightProbes = lightProbes;
  settings.lightmapsMode = mode;
  render.SetLightmapSettings(std::move(settings));
  // The count is read back from the render system because the local settings were moved away.
  Framework::Log::Warning("Lightmaps in the scene: {0}", render.GetLightmapSettings().lightmaps.size());
}

namespace {

// Entries are appended one by one, so after a failure the list may hold the earlier ones; the
// caller must discard it when this returns false.
bool ReadLightmapDatas(const Engine::FieldReader& fields, std::vector<Engine::LightmapData>& out) {
  const nlohmann::json& list = fields.Raw("lightmapDatas");
  // A null value is accepted as no lightmaps and leaves the list untouched.
  if (list.is_null()) return true;
  if (!list.is_array()) {
    fields.Error("field 'lightmapDatas': expected a list of {\"lightmapColor\", \"lightmapDir\"}");
    return false;
  }
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object()) {
      fields.Error("field 'lightmapDatas': every entry must be an object");
      return false;
    }
    // Rejecting unknown keys turns a misspelt name into an error instead of a silently missing
    // texture.
    if (auto unknown = Engine::TemplateFieldRules::FindUnknownKey(entry, {"lightmapColor", "lightmapDir"})) {
      fields.Error("field 'lightmapDatas': unknown key '" + *unknown + "'");
      return false;
    }
    Engine::LightmapData data;
    // Each key is paired with a pointer to the member it fills, so both go through the same
    // checks. Either key may be left out, and its member then keeps its default.
    for (auto [key, target] :
         {std::pair{"lightmapColor", &data.lightmapColor}, std::pair{"lightmapDir", &data.lightmapDir}}) {
      const auto found = entry.find(key);
      if (found == entry.end()) continue;
      if (!found->is_string()) {
        fields.Error(std::string("field 'lightmapDatas': '") + key + "' must be a texture name");
        return false;
      }
      *target = found->get<std::string>();
    }
    out.push_back(std::move(data));
  }
  return true;
}

}  // namespace

bool ShaderSaver::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"lightmapFar", "lightmapNear", "mode", "lightmapDatas", "lightProbes"}))
    return false;
  int mode = 0;
  std::vector<Engine::LightmapData> datas;
  // The order of the names has to match the values of LightmapsMode, because the index found is
  // cast to it further down. Without a mode the index is 0, the first name.
  if (!Rules::ReadEnum(fields, "mode", {"NonDirectional", "CombinedDirectional"}, 0, mode) ||
      !ReadLightmapDatas(fields, datas)) {
    return false;
  }
  auto& saver = object.AddComponent<ShaderSaver>();
  saver.lightmapFar = fields.StringList("lightmapFar");
  saver.lightmapNear = fields.StringList("lightmapNear");
  saver.mode = static_cast<Engine::LightmapsMode>(mode);
  saver.lightmapDatas = std::move(datas);
  saver.lightProbes = fields.String("lightProbes", "");
  Rules::ApplyEnabled(saver, fields);
  return true;
}

}  // namespace Zavrin
