/*
 * Gathers the state of a run into one ordered JSON object and writes it out as text. Build calls
 * one function per section, and those read the host's managers directly, so a summary shows the
 * moment of the call and nothing is cached between calls. The optional counter and memory report
 * widen it: without a counter the counts are zeros, and without a report the memory key is absent.
 * WriteFile is static and takes any JSON value, so building and saving can be done apart.
 */
#include "app/run/SummaryWriter.h"

#include "app/check/MemoryReport.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/io/AtomicFile.h"
#include "framework/io/FileIo.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Entity/Entity.h"
#include "game/Entity/PlayerData.h"
#include "game/Game/GameStats.h"

namespace Zavrin::App {

namespace {

using Json = SummaryWriter::Json;

// Returns the first entity of the "Player" group whose record is a PlayerData, skipping entities
// with another record. Null when the group is not there or holds no such entity.
const Zavrin::PlayerData* ShownPlayer(Framework::EntityManager& entities) {
  const Framework::EntityGroup* group = entities.GetEntityGroup("Player");
  if (group == nullptr) return nullptr;
  for (const Framework::Entity* entity : group->GetAllEntities()) {
    if (const auto* player = Zavrin::Entity::RecordOf<Zavrin::PlayerData>(*entity)) return player;
  }
  return nullptr;
}

// Walks depth first, a node before its children. A node without data adds no key, but its children
// are still visited, so a value below an empty parent is kept.
void CollectDataNodes(const Framework::DataNode& node, Json& out) {
  if (node.HasData()) out[node.FullName()] = node.GetData();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectDataNodes(node.ChildAt(i), out);
}

}  // namespace

Json SummaryWriter::Build() const {
  // The order of these assignments is the order of the keys in the file, because Json keeps
  // insertion order.
  Json summary = Json::object();
  summary["procedure"] = Procedure();
  summary["forms"] = Forms();
  summary["dataNodes"] = DataNodes();
  summary["settings"] = Settings();
  summary["frames"] = Frames();
  summary["gameTime"] = GameTime();
  summary["player"] = Player();
  summary["entities"] = Entities();
  AddCounts(summary);
  if (m_Memory != nullptr) summary["memory"] = Memory();
  return summary;
}

Json SummaryWriter::Procedure() const {
  const Framework::ProcedureBase* current = m_Host.Procedure().CurrentProcedure();
  return current == nullptr ? Json(nullptr) : Json(current->Name());
}

Json SummaryWriter::Forms() const {
  Json forms = Json::array();
  for (const Framework::UIForm* form : m_Host.UI().GetAllLoadedUIForms()) {
    if (form->IsOpen()) forms.push_back(form->GetLogicTypeName());
  }
  return forms;
}

Json SummaryWriter::DataNodes() const {
  Json nodes = Json::object();
  CollectDataNodes(m_Host.DataNode().Root(), nodes);
  return nodes;
}

Json SummaryWriter::Settings() const {
  // The settings file's own text already carries every value with its type. It is read into a
  // sorted object first: an ordered object looks each new key up from the front, which made a
  // summary of many keys quadratic. The keys arrive sorted and once each, so they are appended.
  const nlohmann::json sorted = nlohmann::json::parse(m_Host.Setting().ToText(), nullptr, false);
  Json settings = Json::object();
  // Parsing runs with exceptions off, so text that is not valid JSON gives a discarded value,
  // which is no object. The section is then an empty object and the rest of the summary survives.
  if (!sorted.is_object()) return settings;
  // Goes to the container beneath the JSON object, because emplace_back there makes no check for
  // an existing key. That holds only while the names come from `sorted`, which has each key once.
  auto& entries = settings.get_ref<Json::object_t&>();
  entries.reserve(sorted.size());
  for (const auto& [name, value] : sorted.items()) entries.emplace_back(name, Json(value));
  return settings;
}

Json SummaryWriter::Frames() const { return m_Host.World().GetTime().frameCount; }

Json SummaryWriter::GameTime() const { return m_Host.World().GetTime().time; }

Json SummaryWriter::Player() const {
  const Zavrin::PlayerData* player = ShownPlayer(m_Host.Entity());
  // An entity on show wins; the counter's player is used only when there is none.
  if (player == nullptr && m_Stats != nullptr) player = m_Stats->Player().get();
  if (player == nullptr) return nullptr;
  Json out = Json::object();
  out["level"] = player->Level();
  out["hp"] = player->HP();
  out["maxHp"] = player->MaxHP();
  out["sp"] = player->Sp();
  out["maxSp"] = player->MaxSp();
  out["exp"] = player->Exp();
  out["maxExp"] = player->MaxExp();
  return out;
}

Json SummaryWriter::Entities() const {
  Framework::EntityManager& entities = m_Host.Entity();
  Json out = Json::object();
  // Every group is listed, even while empty.
  for (const Framework::EntityGroup* group : entities.GetAllEntityGroups()) out[group->GetName()] = 0;
  // Second pass: adds one per loaded entity to the zeros set above, so two entities of one group
  // go 0, 1, 2. The contains test starts a group missing from the first pass at 0.
  for (const Framework::Entity* entity : entities.GetAllLoadedEntities()) {
    const std::string& group = entity->GetEntityGroup().GetName();
    out[group] = (out.contains(group) ? out[group].get<int>() : 0) + 1;
  }
  return out;
}

void SummaryWriter::AddCounts(Json& summary) const {
  // The keys are written even without a counter, so readers find the same fields either way.
  const Zavrin::GameStats* s = m_Stats;
  summary["games"] = s != nullptr ? s->Games() : 0;
  summary["revives"] = s != nullptr ? s->Revives() : 0;
  summary["gameOvers"] = s != nullptr ? s->GameOvers() : 0;
  summary["returnsToMenu"] = s != nullptr ? s->ReturnsToMenu() : 0;
  summary["preyEaten"] = s != nullptr ? s->PreyEaten() : 0;
  summary["foodEaten"] = s != nullptr ? s->FoodEaten() : 0;
  summary["wivesTaken"] = s != nullptr ? s->WivesTaken() : 0;
  summary["levelUps"] = s != nullptr ? s->LevelUps() : 0;
}

Json SummaryWriter::Memory() const {
  Json readings = Json::array();
  // Called directly without a report this gives an empty array, while Build leaves the key out.
  if (m_Memory == nullptr) return readings;
  for (const MemoryCheckpoint& checkpoint : m_Memory->Checkpoints()) {
    Json reading = Json::object();
    reading["frame"] = checkpoint.frame;
    reading["residentKb"] = checkpoint.figures.residentKb;
    reading["peakKb"] = checkpoint.figures.peakKb;
    // A negative figure is left out of the reading; 0 is still written.
    if (checkpoint.figures.liveHeapKb >= 0) reading["liveHeapKb"] = checkpoint.figures.liveHeapKb;
    readings.push_back(std::move(reading));
  }
  return readings;
}

bool SummaryWriter::WriteFile(const Json& summary, const std::string& path, std::string& error) {
  // Texts are the game's own, but a stray byte that is not UTF-8 must not lose the summary.
  const std::string text = summary.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // `error` is set only when the write fails and is otherwise left as the caller passed it.
  const Framework::AtomicFile::Result result =
      Framework::AtomicFile::Write(Framework::FileIo::System(), path, text);
  if (!result.Ok()) {
    error = "can not write the summary '" + path + "': " + result.message;
    return false;
  }
  return true;
}

}  // namespace Zavrin::App
