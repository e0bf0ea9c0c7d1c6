/*
 * Turns one look at the running game into a JSON object and hands it to the page. Publish refills
 * the same BotSituation through the perception, adds the eaten count and experience from the game
 * stats, then picks the nearest prey among the seen targets; "prey" stays null without a player or
 * prey.
 */
#include "app/web/PlayProbe.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/bot/BotSteering.h"
#include "framework/FrameworkHost.h"
#include "game/Entity/PlayerData.h"

extern "C" {
// page/library.js
int zavrin_play_watched();
void zavrin_play_publish(const char* json);
}

namespace Zavrin::Web {

namespace {

// Leaves out y: from (0, 5, 0) to (3, 9, 4) it is 5, and Publish reports the 4 of height
// separately.
float GroundDistance(const Engine::Vec3& a, const Engine::Vec3& b) {
  return glm::length(Engine::Vec2(b.x - a.x, b.z - a.z));
}

}  // namespace

PlayProbe::PlayProbe(Framework::FrameworkHost& host)
    : m_Perception(host), m_Stats(host.Event(), host.Setting()) {}

bool PlayProbe::Watched() { return zavrin_play_watched() != 0; }

void PlayProbe::Publish() {
  App::BotSituation& seen = *m_Seen;
  m_Perception.Look(seen);
  nlohmann::json out = {{"game", seen.gameFormOpen && seen.hasPlayer},
                        {"attackLit", seen.attackLit},
                        {"eating", seen.eating},
                        {"preyEaten", m_Stats.PreyEaten()},
                        {"sp", seen.sp},
                        {"exp", m_Stats.Player() != nullptr ? m_Stats.Player()->Exp() : 0},
                        {"prey", nullptr}};
  const App::BotTarget* nearest = nullptr;
  float best = 0.0f;
  for (std::size_t i = 0; i < seen.targetCount; ++i) {
    const App::BotTarget& target = seen.targets[i];
    const float distance = GroundDistance(seen.playerPosition, target.position);
    // `best` counts only once `nearest` is set; of two prey equally far away, the earlier one
    // stays.
    if (target.kind != App::BotTargetKind::Prey || (nearest != nullptr && distance >= best)) continue;
    nearest = &target;
    best = distance;
  }
  if (seen.hasPlayer && nearest != nullptr) {
    out["prey"] = {{"bearing", App::BotSteering::HeadingError(seen.playerPosition, seen.playerForward,
                                                              nearest->position)},
                   {"distance", best},
                   {"height", nearest->position.y - seen.playerPosition.y}};
  }
  // The text is freed when this statement ends, so the page has to read it during the call.
  zavrin_play_publish(out.dump().c_str());
}

}  // namespace Zavrin::Web
