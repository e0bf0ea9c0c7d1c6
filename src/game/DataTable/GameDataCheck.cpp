/*
 * Compares the loaded tables, the templates, two form layouts and the play scene with what play
 * needs, and collects a sentence for each gap. FindProblems makes one Checker and calls its checks
 * one after another; they share nothing but the problems list, so the order of the calls is the
 * order of the report. A check that can't get at its source notes that, or leaves it to the check
 * that does, and returns, and the next one still runs. The table checks look rows up by id, while
 * the asset checks read JSON text and walk its tree of components. Run turns the finished list
 * into log lines.
 */
#include "game/DataTable/GameDataCheck.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/JsonNesting.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/DataIds.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DREffect.h"
#include "game/DataTable/DREntity.h"
#include "game/DataTable/DRLevel.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DRPlayerInfo.h"

namespace Zavrin::GameDataCheck {

namespace {

using DataIds::IdRange;

// Who reads what: each group of ids with the reason the game needs it.
constexpr IdRange PlayerInfoIds = DataIds::PlayerInfos;
// This one range drives three checks: the rows of the Level table, the entries of the level form
// and the player's skin materials. A longer range therefore asks for a new row, a new entry and a
// new material together.
constexpr IdRange LevelIds = DataIds::Levels;
// Every entity type the game shows: the player, the minimap camera, the hit effect, the wife
// and the spawned ranges.
constexpr IdRange EntityIds[] = {{DataIds::Player, DataIds::Player},
                                 {DataIds::MapCamera, DataIds::MapCamera},
                                 {DataIds::HitEffect, DataIds::HitEffect},
                                 {DataIds::Wife, DataIds::Wife},
                                 DataIds::Monsters,
                                 DataIds::Collections,
                                 DataIds::Huntings};

constexpr std::size_t LevelCount = static_cast<std::size_t>(LevelIds.Count());
// The layout and scene names go through AssetUtility to become paths. The component names are
// compared with the "type" text in the JSON, so they must match it letter for letter.
constexpr std::string_view LevelFormLayout = "LevelForm";
constexpr std::string_view LevelEntryComponent = "SkinItem";
constexpr std::string_view SkinComponent = "PlayerSkin";
constexpr std::string_view GameFormLayout = "GameForm";
constexpr std::string_view TutorialComponent = "TutorialPages";
constexpr std::string_view PlayScene = "Main";
constexpr std::string_view DoorComponent = "HomeDoorAnimation";
// Texture names in the scene carry neither the leading "Assets/" nor the file ending:
// "GameMain/Textures/a" is looked up as "Assets/GameMain/Textures/a.png".
constexpr std::string_view TextureFolder = "GameMain/Textures/";

// Gathers the findings of one run. The public checks append to the list and never clear it, so
// each run needs a new object; the private helpers are static and only walk or read JSON.
class Checker {
 public:
  std::vector<std::string> problems;

  // The type T picks the table and `name` serves the message alone, so the caller must keep the
  // two in step. Each call on a table that is not loaded adds another line.
  template <class T>
  const Framework::DataTable<T>* Table(std::string_view name) {
    const auto* table = GameEntry::DataTable().GetDataTable<T>();
    if (table == nullptr)
      problems.push_back("Data check: the table '" + std::string(name) + "' is not loaded.");
    return table;
  }

  // Both ends of the range are included, so a range with the same first and last id checks a
  // single row. With the table itself absent, the one line from Table stands for all its rows.
  template <class T>
  void Rows(std::string_view name, IdRange ids, std::string_view why) {
    const auto* table = Table<T>(name);
    if (table == nullptr) return;
    for (int id = ids.first; id <= ids.last; ++id) {
      if (table->GetDataRow(id) == nullptr) {
        problems.push_back("Data check: the table '" + std::string(name) + "' has no row " +
                           std::to_string(id) + " (" + std::string(why) + ").");
      }
    }
  }

  // The three tests form one chain, so a row gives at most one line: no row, then no template
  // name, then no template file. Testing for the empty name first keeps the message from quoting a
  // path that was built from nothing.
  void Entities() {
    const auto* table = Table<DREntity>("Entity");
    if (table == nullptr) return;
    for (const IdRange& ids : EntityIds) {
      for (int id = ids.first; id <= ids.last; ++id) {
        const DREntity* row = table->GetDataRow(id);
        if (row == nullptr) {
          problems.push_back("Data check: the table 'Entity' has no row " + std::to_string(id) +
                             " (an entity the game shows).");
        } else if (row->AssetName().empty()) {
          problems.push_back("Data check: the entity row " + std::to_string(id) + " names no template.");
        } else if (const std::string path = AssetUtility::GetEntityAsset(row->AssetName());
                   !GameEntry::Resource().HasAsset(path)) {
          problems.push_back("Data check: the template '" + path + "' of the entity row " +
                             std::to_string(id) + " does not exist.");
        }
      }
    }
  }

  // The player's body materials, one per skin: the PlayerSkin list of the player's template.
  void SkinMaterials() {
    // Asks for the table directly and not through Table, which would report an unloaded Entity
    // table a second time.
    const DREntity* row = GameEntry::DataTable().GetDataTable<DREntity>() != nullptr
                              ? GameEntry::DataTable().GetDataTable<DREntity>()->GetDataRow(DataIds::Player)
                              : nullptr;
    if (row == nullptr) return;  // reported with the entity rows
    const std::string path = AssetUtility::GetEntityAsset(row->AssetName());
    if (!GameEntry::Resource().HasAsset(path)) return;  // reported with the entity rows
    std::string why;
    const std::optional<nlohmann::json> root = ReadJson(path, why);
    if (!root) {
      problems.push_back("Data check: the player template '" + path +
                         "' can not be read as a template: " + why);
      return;
    }
    const nlohmann::json* materials = FindField(*root, SkinComponent, "materials");
    // A missing component, a missing field and a field that is no list all count as 0 materials,
    // so they end in the same message as a list that is too short.
    const std::size_t count = materials != nullptr && materials->is_array() ? materials->size() : 0;
    // Surplus materials are accepted here, unlike the level form entries, whose number must match
    // exactly. Only the length of the list is tested, not what its elements name.
    if (count < LevelCount) {
      problems.push_back("Data check: the player template '" + path + "' has " + std::to_string(count) +
                         " skin materials (" + std::string(SkinComponent) + " \"materials\"), one per skin " +
                         std::to_string(LevelIds.first) + "-" + std::to_string(LevelIds.last) +
                         " is needed.");
    }
  }

  // One level form entry per level: entry i is level 9001 + i and shows skin i.
  void LevelEntries() {
    const std::string layout = AssetUtility::GetUIFormAsset(LevelFormLayout);
    std::string why;
    const std::optional<nlohmann::json> root = ReadJson(layout, why);
    if (!root) {
      problems.push_back("Data check: the level form layout '" + layout +
                         "' can not be read as a layout: " + why);
      return;
    }
    // Entries count at any depth of the layout. Their position gives the level, so one too many is
    // as wrong as one too few: it would stand for an id past the end of LevelIds.
    const std::size_t entries = CountComponents(*root, LevelEntryComponent);
    if (entries != LevelCount) {
      problems.push_back("Data check: the level form layout '" + layout + "' has " + std::to_string(entries) +
                         " " + std::string(LevelEntryComponent) + " entries; the levels " +
                         std::to_string(LevelIds.first) + "-" + std::to_string(LevelIds.last) + " need " +
                         std::to_string(LevelCount) + ".");
    }
  }

  // The HUD's tutorial pages are sprite names on the TutorialPages component of its layout.
  void TutorialPages() {
    const std::string layout = AssetUtility::GetUIFormAsset(GameFormLayout);
    std::string error;
    const std::optional<std::string> text = GameEntry::Resource().ReadText(layout, &error);
    if (!text) {
      problems.push_back("Data check: the HUD layout '" + layout + "' can not be read: " + error + ".");
      return;
    }
    if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(*text)) {
      problems.push_back("Data check: the HUD layout '" + layout + "' can not be read: " + *tooDeep + ".");
      return;
    }
    // The last argument turns exceptions off: bad text gives a discarded value instead of a throw.
    // `root` has to outlive `pages`, which points into it.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    const nlohmann::json* pages = root.is_discarded() ? nullptr : FindField(root, TutorialComponent, "pages");
    // Text that is not JSON, a layout without the component and a component without a filled list
    // are all reported as having no tutorial pages.
    if (pages == nullptr || !pages->is_array() || pages->empty()) {
      problems.push_back("Data check: the HUD layout '" + layout + "' has no tutorial pages (a " +
                         std::string(TutorialComponent) + " component with a list of \"pages\").");
      return;
    }
    // A page is a sprite name the page image shows; the sprites are drawn, not files.
    for (std::size_t i = 0; i < pages->size(); ++i) {
      // Messages count pages from 1, so index 0 is reported as page 1. The loop goes on after a
      // bad page, and each one gets its own line.
      const nlohmann::json& page = (*pages)[i];
      if (!page.is_string() || page.get<std::string>().empty()) {
        problems.push_back("Data check: the tutorial page " + std::to_string(i + 1) + " of the HUD layout '" +
                           layout + "' is no sprite name.");
      }
    }
  }

  // The flip-book doors of the play scene name texture assets; a missing one would draw as plain
  // colour without a word. A missing scene is the scene change's to report.
  void DoorTextures() {
    const std::string scene = AssetUtility::GetSceneAsset(PlayScene);
    if (!GameEntry::Resource().HasAsset(scene)) return;
    std::string why;
    const std::optional<nlohmann::json> root = ReadJson(scene, why);
    if (!root) {
      problems.push_back("Data check: the play scene '" + scene + "' can not be read: " + why);
      return;
    }
    // A door without a list of textures is passed over. Within a list, an element that is no
    // string becomes an empty name and is reported as such, and a picture missing from two doors
    // is reported twice.
    ForEachComponent(*root, DoorComponent, [&](const nlohmann::json& door) {
      const auto textures = door.find("textures");
      if (textures == door.end() || !textures->is_array()) return;
      for (const nlohmann::json& texture : *textures) {
        const std::string name = texture.is_string() ? texture.get<std::string>() : std::string();
        if (name.empty() || !GameEntry::Resource().HasAsset("Assets/" + name + ".png")) {
          problems.push_back("Data check: the door picture '" + name + "' of the play scene '" + scene +
                             "' does not exist.");
        }
      }
    });
    // Every material's picture too (the water's waves): a missing one is plain colour without a
    // word, and headless runs never draw it to find out. Names outside the asset folder are
    // render textures, drawn by their cameras.
    std::set<std::string> reported;
    // The empty type selects every component, doors included, since a material can sit on any of
    // them.
    ForEachComponent(*root, {}, [&](const nlohmann::json& component) {
      const auto material = component.find("material");
      if (material == component.end() || !material->is_object()) return;
      const auto texture = material->find("mainTexture");
      if (texture == material->end() || !texture->is_string()) return;
      const std::string name = texture->get<std::string>();
      if (!name.starts_with(TextureFolder) || GameEntry::Resource().HasAsset("Assets/" + name + ".png"))
        return;
      // insert gives true only for a name not seen before, so a missing texture shared by many
      // objects makes one line.
      if (reported.insert(name).second) {
        problems.push_back("Data check: the texture '" + name + "' of the play scene '" + scene +
                           "' does not exist.");
      }
    });
  }

 private:
  // Calls `visit` with every component of `type` (empty: of any type) below `node` (a scene's
  // objects or a template's children), depth first.
  template <class Visit>
  static void ForEachComponent(const nlohmann::json& node, std::string_view type, Visit&& visit) {
    // A node's own components are visited before the nodes below it. Both list names are tried on
    // every node, because a scene keeps its top nodes in "objects" and nested ones in "children".
    // `visit` is handed down by reference, so state captured by the caller is shared over the
    // whole walk.
    if (!node.is_object()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const nlohmann::json& component : *components) {
        if (component.is_object() && (type.empty() || component.value("type", "") == type)) visit(component);
      }
    }
    for (const char* list : {"objects", "children"}) {
      if (auto children = node.find(list); children != node.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) ForEachComponent(child, type, visit);
      }
    }
  }

  // The asset's JSON, or nullopt with the reason in `why` (a read error names the file).
  static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& why) {
    // ReadText puts its own reason into `why`; the two later failures write theirs. Callers append
    // the text to a message unchanged, which is why the reasons set here end with a full stop.
    const std::optional<std::string> text = GameEntry::Resource().ReadText(path, &why);
    if (!text) return std::nullopt;
    // The walks below recurse once per level of objects.
    if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(*text)) {
      why = *tooDeep + ".";
      return std::nullopt;
    }
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
      why = "it is not JSON.";
      return std::nullopt;
    }
    return root;
  }

  // Adds the matches on this node to the sums of its children: 1 here with children giving 2 and 0
  // makes 3. It follows "children" only, which suits layouts but would not enter a scene's
  // "objects".
  static std::size_t CountComponents(const nlohmann::json& node, std::string_view type) {
    if (!node.is_object()) return 0;
    std::size_t count = 0;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const nlohmann::json& component : *components) {
        if (component.is_object() && component.value("type", "") == type) ++count;
      }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (const nlohmann::json& child : *children) count += CountComponents(child, type);
    }
    return count;
  }

  // The field of the first component of `type` in the template, depth first; nullptr if none.
  static const nlohmann::json* FindField(const nlohmann::json& node, std::string_view type,
                                         const char* field) {
    if (!node.is_object()) return nullptr;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const nlohmann::json& component : *components) {
        if (component.is_object() && component.value("type", "") == type) {
          // The first match on a node decides for that node and everything below it, even without
          // the field. The nullptr then looks like no match to the parent, which goes on with its
          // next child. A found pointer refers into the tree passed in and lives no longer than
          // that.
          auto value = component.find(field);
          return value != component.end() ? &*value : nullptr;
        }
      }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (const nlohmann::json& child : *children) {
        if (const nlohmann::json* found = FindField(child, type, field)) return found;
      }
    }
    return nullptr;
  }
};

}  // namespace

std::vector<std::string> FindProblems() {
  Checker check;
  check.Rows<DRPlayerInfo>("PlayerInfo", PlayerInfoIds, "the player's stats of a level");
  check.Rows<DRPlayer>("Player", {DataIds::Player, DataIds::Player}, "the player of every game");
  check.Rows<DRMonster>("Monster", DataIds::Monsters, "a monster the game spawns");
  check.Rows<DREffect>("Effect", {DataIds::HitEffect, DataIds::HitEffect}, "the hit effect");
  check.Entities();
  check.Rows<DRLevel>("Level", LevelIds, "an entry of the level form and its skin");
  check.LevelEntries();
  check.SkinMaterials();
  check.TutorialPages();
  check.DoorTextures();
  // The list is a member of a local object, so a plain return would copy it; the move hands over
  // its storage.
  return std::move(check.problems);
}

int Run() {
  const std::vector<std::string> problems = FindProblems();
  // The problem is passed as an argument and not as the format, so braces in a path or a parser's
  // reason are not taken for placeholders.
  for (const std::string& problem : problems) Framework::Log::Error("{0}", problem);
  return static_cast<int>(problems.size());
}

}  // namespace Zavrin::GameDataCheck
