/*
 * Turns component records of a template into live components. The registration function ties three
 * type names to builder functions, and the two builders written here check a record's fields
 * before they add a component, so a false return leaves the object without it.
 */
#include "game/Base/BaseComponents.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SkinComponent.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

bool AddBuiltinData(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"buildInfo", "defaultDictionary", "deviceModelConfig"})) return false;
  auto& builtin = object.AddComponent<BuiltinDataComponent>();
  // A path the record leaves out becomes empty, and BuiltinDataComponent skips the read for an
  // empty path.
  builtin.m_BuildInfoTextAsset = fields.String("buildInfo", "");
  builtin.m_DefaultDictionaryTextAsset = fields.String("defaultDictionary", "");
  builtin.m_DeviceModelConfigAsset = fields.String("deviceModelConfig", "");
  Rules::ApplyEnabled(builtin, fields);
  return true;
}

bool AddSkin(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"textureWidth", "textureHeight"})) return false;
  int width = 0;
  int height = 0;
  // Both sizes go into locals first, so a refused height can not leave a skin with only its width
  // set.
  if (!Rules::ReadInt(fields, "textureWidth", 256, 1, 4096, width) ||
      !Rules::ReadInt(fields, "textureHeight", 256, 1, 4096, height)) {
    return false;
  }
  auto& skin = object.AddComponent<SkinComponent>();
  skin.TextureWidth = width;
  skin.TextureHeight = height;
  Rules::ApplyEnabled(skin, fields);
  return true;
}

}  // namespace

void RegisterBaseComponents(Engine::ComponentRegistry& registry) {
  registry.Register("GameEntry", Rules::AddPlain<GameEntry>);
  registry.Register("BuiltinDataComponent", AddBuiltinData);
  registry.Register("SkinComponent", AddSkin);
}

}  // namespace Zavrin
