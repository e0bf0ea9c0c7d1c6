/*
 * Tests the running game's values against their permitted ranges and reports the ones that leave
 * them. Check makes one pass over player, settings, counters, world and flow, and each broken rule
 * ends up in Report under a text key. Report compares that key with the keys of the previous pass,
 * so a lasting break is logged and counted once, and again only if it recovers and then returns.
 * Finish turns the accumulated count into the run's exit code.
 */
#include "app/check/StateInvariants.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "framework/log/Text.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/Entity.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerLevelRules.h"
#include "game/Game/GameStats.h"

namespace Zavrin::App {

namespace {

bool Finite(const Engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A plain int converts equally well to both overloads and would be ambiguous, so callers widen it
// to std::int64_t or double first.
std::string Text(double value) { return Framework::Text::Arg::FormatNumber(value); }
std::string Text(std::int64_t value) { return std::to_string(value); }

}  // namespace

StateInvariants::StateInvariants(Framework::FrameworkHost& host, const GameStats* stats,
                                 const StateLimits& limits)
    : m_Host(host), m_Stats(stats), m_Limits(limits) {}

// Returns how many distinct keys are broken in this pass, including those already logged earlier.
// The frame is stored first because the messages and the full position check use it.
std::size_t StateInvariants::Check() {
  m_Frame = m_Host.World().GetTime().frameCount;
  m_BrokenNow.clear();
  CheckPlayer();
  CheckSettings();
  CheckStats();
  CheckWorld();
  CheckFlow();
  // After the swap m_BrokenLast holds this pass's keys, which is why the size is taken from it.
  // The older keys now in m_BrokenNow are cleared when the next pass starts.
  std::swap(m_BrokenNow, m_BrokenLast);
  return m_BrokenLast.size();
}

// Only a code of 0 is replaced, so a run that already failed for another reason keeps its own
// code.
int StateInvariants::Finish(Engine::World& /*world*/, int code) {
  if (m_BreakCount == 0) return code;
  Framework::Log::Error(
      "State invariants: {0} value(s) went out of range in this run, the first at frame {1}.", m_BreakCount,
      m_FirstBreakFrame);
  return code == 0 ? ViolationExitCode : code;
}

void StateInvariants::CheckPlayer() {
  const Framework::EntityGroup* group = m_Host.Entity().GetEntityGroup("Player");
  // Having no player is a normal state, not a break.
  if (group == nullptr || group->EntityCount() == 0) return;
  // The keys below carry no entity id, so if two entities of this group break the same rule in one
  // pass, only the first is reported.
  for (const Framework::Entity* entity : group->GetAllEntities()) {
    const PlayerData* player = Zavrin::Entity::RecordOf<PlayerData>(*entity);
    if (player == nullptr) continue;
    const int level = player->Level();
    // The range in the message is a literal, so a change to MaxLevel has to be made there too.
    if (level < 1 || level > PlayerLevelRules::MaxLevel)
      Broken("player level", Text(std::int64_t{level}), "1..99");
    // A level without a row has no maxima; the launch checks every row exists.
    if (player->MaxHP() <= 0) Broken("player maxHp", Text(std::int64_t{player->MaxHP()}), "1 or more");
    if (player->MaxSp() <= 0) Broken("player maxSp", Text(std::int64_t{player->MaxSp()}), "1 or more");
    // Hit points, stamina and experience read as 0 when stored below it (damage beyond death,
    // a spent bar), so only the top of the hit points can leave its range.
    if (player->StoredHP() > player->MaxHP())
      Broken("player hp", Text(std::int64_t{player->StoredHP()}),
             "0..maxHp " + std::to_string(player->MaxHP()));
  }
}

void StateInvariants::CheckSettings() {
  const Framework::SettingManager& settings = m_Host.Setting();
  auto atLeast = [&](std::string_view key, int low, std::string_view range) {
    // A setting that was never stored is not a break; only stored values are held to the limit.
    if (!settings.HasSetting(key)) return;
    const int value = settings.GetInt(key, low);
    if (value < low) Broken("setting " + std::string(key), Text(std::int64_t{value}), range);
  };
  // The level has an upper bound as well, so atLeast is not enough for it.
  if (settings.HasSetting(SettingKeys::PlayerLevel)) {
    const int level = settings.GetInt(SettingKeys::PlayerLevel, 1);
    if (level < 1 || level > PlayerLevelRules::MaxLevel)
      Broken("setting " + std::string(SettingKeys::PlayerLevel), Text(std::int64_t{level}), "1..99");
  }
  atLeast(SettingKeys::PlayerExp, 0, "0 or more");
  atLeast(SettingKeys::PlayerSp, 0, "0 or more");
  atLeast(SettingKeys::WifeCount, 0, "0 or more");
  atLeast(SettingKeys::MaxWifeCount, 0, "0 or more");
  atLeast(SettingKeys::GameCount, 0, "0 or more");
}

void StateInvariants::CheckStats() {
  // The counters are optional: without a stats object this part of the pass is skipped.
  if (m_Stats == nullptr) return;
  const struct {
    const char* name;
    int value;
  } counts[] = {{"games", m_Stats->Games()},         {"revives", m_Stats->Revives()},
                {"gameOvers", m_Stats->GameOvers()}, {"returnsToMenu", m_Stats->ReturnsToMenu()},
                {"preyEaten", m_Stats->PreyEaten()}, {"foodEaten", m_Stats->FoodEaten()},
                {"levelUps", m_Stats->LevelUps()},   {"wivesTaken", m_Stats->WivesTaken()}};
  for (const auto& count : counts) {
    if (count.value < 0)
      Broken(std::string("count ") + count.name, Text(std::int64_t{count.value}), "0 or more");
  }
}

void StateInvariants::CheckWorld() {
  const Engine::World& world = m_Host.World();
  const float scale = world.GetTime().timeScale;
  // The match is exact, with no tolerance, so an in-between scale such as 0.5 counts as broken.
  if (std::find(std::begin(TimeScales), std::end(TimeScales), scale) == std::end(TimeScales))
    Broken("time scale", Text(double{scale}), "0, 0.2 or 1");
  if (world.ObjectCount() > m_Limits.maxObjects)
    Broken("objects", Text(static_cast<std::int64_t>(world.ObjectCount())),
           "at most " + std::to_string(m_Limits.maxObjects));

  const Framework::EntityManager& entities = m_Host.Entity();
  if (entities.EntityCount() > m_Limits.maxShownEntities)
    Broken("entities", Text(static_cast<std::int64_t>(entities.EntityCount())),
           "at most " + std::to_string(m_Limits.maxShownEntities));
  // The stored local values each frame (cheap); the world position, which walks the parents,
  // once a second and whenever a local value is not a number.
  const bool fullCheck = m_Frame % WorldPositionEvery == 0;
  for (const Framework::Entity* entity : entities.GetAllLoadedEntities()) {
    const Engine::Transform& transform = entity->GetTransform();
    const Engine::Quat& rotation = transform.GetLocalRotation();
    const bool localFinite = Finite(transform.GetLocalPosition()) && Finite(transform.GetLocalScale()) &&
                             std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                             std::isfinite(rotation.z) && std::isfinite(rotation.w);
    // Finite local values can still give a bad world position through a parent. On frames without
    // the full check such an entity is passed over here and found at the next full one.
    if (localFinite && !fullCheck) continue;
    const Engine::Vec3 position = transform.GetPosition();
    // A bad local value is reported even when the world position is finite, so the message can
    // show ordinary coordinates when the rotation or scale is at fault.
    if (localFinite && Finite(position)) continue;
    // The entity id is part of the key, so each entity's break is tracked and logged separately.
    Broken("position of " + entity->GetEntityGroup().GetName() + " entity " + std::to_string(entity->GetId()),
           "(" + Text(double{position.x}) + ", " + Text(double{position.y}) + ", " +
               Text(double{position.z}) + ")",
           "finite numbers");
  }
}

void StateInvariants::CheckFlow() {
  if (!GameEntry::IsReady()) return;
  // The key is the part before the first colon: "a: b" gives "flow a". Without a colon, find
  // returns npos and the whole line becomes the key.
  for (const std::string& line : m_Flow.Check()) {
    // Known by the invariant's name, so a break that lasts is one line however its detail moves.
    Report("flow " + line.substr(0, line.find(':')),
           Framework::Text::Format("Flow invariant broken at frame {0}: {1}.", m_Frame, line));
  }
}

void StateInvariants::Broken(std::string what, std::string value, std::string_view range) {
  const std::string line = Framework::Text::Format(
      "State invariant broken at frame {0}: {1} is {2}, outside {3}.", m_Frame, what, value, range);
  // The key may be moved only now, because the message above was formatted from it.
  Report(std::move(what), line);
}

void StateInvariants::Report(std::string key, const std::string& line) {
  // Logged when it goes out of range; a value that stays out is not repeated every frame.
  const bool already = std::find(m_BrokenLast.begin(), m_BrokenLast.end(), key) != m_BrokenLast.end();
  // Checked against the current pass, so a key raised twice in it is stored once and does not
  // inflate the number Check returns.
  const bool twice = std::find(m_BrokenNow.begin(), m_BrokenNow.end(), key) != m_BrokenNow.end();
  if (twice) return;
  // Only the change from in range to out of range counts. With one pass per frame, a value broken
  // in frames 10 to 12 and again in 15 adds two: one at 10, one at 15.
  if (!already) {
    ++m_BreakCount;
    // A negative value means no break has been recorded yet, so later breaks leave the first frame
    // alone.
    if (m_FirstBreakFrame < 0) m_FirstBreakFrame = m_Frame;
    // The line is passed as an argument rather than as the format, so braces inside it are not
    // taken for placeholders.
    Framework::Log::Error("{0}", line);
  }
  // The key is stored even when nothing was logged. Otherwise a lasting break would be missing
  // from the next pass's comparison and be logged again every second pass.
  m_BrokenNow.push_back(std::move(key));
}

}  // namespace Zavrin::App
