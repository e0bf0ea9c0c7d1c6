/*
 * Folds the game's state into one 64-bit number and prints it at intervals, so two runs can be
 * compared line by line. HashGameState feeds a single StateHasher in a fixed sequence: time,
 * procedure, forms, player, entities and finally the settings, which are hashed separately first.
 * Each byte is mixed into the result of those before it, so reordering the calls or adding a field
 * changes the hash of an unchanged state. Marker words and counts keep the variable-length parts
 * apart.
 */
#include "app/check/StateHash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityData.h"
#include "game/Entity/PlayerData.h"

namespace Zavrin::App {

namespace {

void AddPosition(StateHasher& hasher, const Engine::Vec3& position) {
  hasher.AddReal(position.x);
  hasher.AddReal(position.y);
  hasher.AddReal(position.z);
}

// Only the first entity in the group that carries a PlayerData record is hashed. A missing group,
// an empty one and one without such a record all end in the same "no player" mark.
void AddPlayer(StateHasher& hasher, Framework::EntityManager& entities) {
  const Framework::EntityGroup* group = entities.GetEntityGroup("Player");
  if (group != nullptr) {
    for (const Framework::Entity* entity : group->GetAllEntities()) {
      const auto* player = Zavrin::Entity::RecordOf<Zavrin::PlayerData>(*entity);
      if (player == nullptr) continue;
      hasher.AddText("player");
      hasher.AddInt(player->Level());
      hasher.AddInt(player->HP());
      hasher.AddInt(player->Sp());
      hasher.AddInt(player->Exp());
      AddPosition(hasher, entity->GetTransform().GetPosition());
      return;
    }
  }
  hasher.AddText("no player");
}

void AddEntities(StateHasher& hasher, Framework::EntityManager& entities) {
  std::vector<const Framework::Entity*> shown;
  for (const Framework::Entity* entity : entities.GetAllLoadedEntities()) shown.push_back(entity);
  // Ids are handed out in show order, the same in every run; the lists' own order is the
  // manager's business.
  std::sort(shown.begin(), shown.end(),
            [](const Framework::Entity* a, const Framework::Entity* b) { return a->GetId() < b->GetId(); });
  // The count goes in ahead of the entries, so where the list ends is part of the hash.
  hasher.AddInt(static_cast<std::int64_t>(shown.size()));
  for (const Framework::Entity* entity : shown) {
    hasher.AddInt(entity->GetId());
    hasher.AddText(entity->GetLogicTypeName());
    const Zavrin::EntityData* data = Zavrin::Entity::RecordOf(*entity);
    // An entity without a record still contributes a number here, so each entity feeds the same
    // sequence of fields.
    hasher.AddInt(data != nullptr ? data->TypeId() : -1);
    AddPosition(hasher, entity->GetTransform().GetPosition());
  }
}

}  // namespace

void StateHasher::AddInt(std::int64_t value) {
  // The unsigned copy makes the right shift fill with zeros for negative values too. 258 goes in
  // as the bytes 2, 1 and six zeros; -1 as eight bytes of 255.
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8) AddByte(static_cast<std::uint8_t>(bits & 0xff));
}

void StateHasher::AddText(std::string_view text) {
  AddInt(static_cast<std::int64_t>(text.size()));
  // Whether plain char is signed differs between platforms; the cast gives the same byte value on
  // each.
  for (char c : text) AddByte(static_cast<std::uint8_t>(c));
}

void StateHasher::AddReal(double value, double steps) {
  // NaN and the infinities must be caught before the rounding below, because llround has no
  // defined result for them.
  if (std::isnan(value)) {
    AddText("nan");
  } else if (std::isinf(value)) {
    AddText(value > 0 ? "+inf" : "-inf");
  } else {
    // With the default 1000 steps, 1.2344 becomes 1234 and 1.2346 becomes 1235, while 1.2344 and
    // 1.23441 hash alike.
    const double scaled = value * steps;
    // Beyond what an int64 holds the value is far outside any world; clamp rather than overflow.
    constexpr double Limit = 9.0e18;
    AddInt(static_cast<std::int64_t>(std::llround(std::clamp(scaled, -Limit, Limit))));
  }
}

std::uint64_t HashSettings(const Framework::SettingManager& settings) {
  StateHasher hasher;
  // The settings text is an object; read back into a map it is sorted by name and written in
  // one canonical form whatever order the store keeps.
  const nlohmann::json values = nlohmann::json::parse(settings.ToText(), nullptr, false);
  // Parsing runs with exceptions off, so unreadable text yields a discarded value and is hashed as
  // one fixed word. The replace handler keeps dump from throwing on invalid UTF-8.
  hasher.AddText(values.is_discarded()
                     ? std::string("unreadable")
                     : values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return hasher.Value();
}

std::uint64_t HashGameState(Framework::FrameworkHost& host) {
  StateHasher hasher;
  const Engine::Time& time = host.World().GetTime();
  hasher.AddInt(time.frameCount);
  hasher.AddReal(time.time);

  const Framework::ProcedureBase* procedure = host.Procedure().CurrentProcedure();
  hasher.AddText(procedure != nullptr ? procedure->Name() : std::string("no procedure"));
  // Forms are taken in the manager's order without sorting, so the same forms in another order
  // give another hash. Loaded forms that are not open are left out.
  for (const Framework::UIForm* form : host.UI().GetAllLoadedUIForms()) {
    if (form->IsOpen()) hasher.AddText(form->GetLogicTypeName());
  }
  // No count precedes the form names, so this mark closes the list before the player's data
  // begins.
  hasher.AddText("forms end");

  AddPlayer(hasher, host.Entity());
  AddEntities(hasher, host.Entity());
  // The cast to signed loses no bits, since AddInt turns the value back into the same unsigned
  // pattern.
  hasher.AddInt(static_cast<std::int64_t>(HashSettings(host.Setting())));
  return hasher.Value();
}

std::string HashHex(std::uint64_t hash) {
  // Sixteen digits and the terminating null; the format pads with leading zeros, so the length is
  // constant.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string StateHashLine(std::int64_t frame, std::uint64_t hash) {
  return "state-hash frame=" + std::to_string(frame) + " " + HashHex(hash);
}

StateHashReporter::StateHashReporter(Framework::FrameworkHost& host, std::int64_t every)
    : m_Host(host), m_Every(std::max<std::int64_t>(every, 1)) {}

void StateHashReporter::AfterStep(Engine::World& world) {
  const std::int64_t frame = world.GetTime().frameCount;
  // Hashing visits each loaded entity and serialises the settings, so the interval is tested
  // before that work is done.
  if (frame % m_Every != 0) return;
  const std::string line = StateHashLine(frame, HashGameState(m_Host));
  std::fprintf(stdout, "%s\n", line.c_str());
  // Flushing pushes the line out at once, so it is not left in the buffer if the process ends
  // abruptly.
  std::fflush(stdout);
}

}  // namespace Zavrin::App
