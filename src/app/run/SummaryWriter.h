#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Framework {
class FrameworkHost;
}
namespace Zavrin {
class GameStats;
}

namespace Zavrin::App {

class MemoryReport;

/// The run summary a headless run writes at exit (--summary FILE), one JSON object:
///   { "procedure": "Zavrin::ProcedureMenu" or null, "forms": ["MenuForm"],
///     "dataNodes": { "Level.TargetLevel": 3 }, "settings": { "Setting.Music": true },
///     "frames": 600, "gameTime": 10.0,
///     "player": { "level": 3, "hp": 480, "maxHp": 500, "sp": 90, "maxSp": 100, "exp": 12,
///                 "maxExp": 120 } or null,
///     "entities": { "Player": 1, "Monster": 70, ... },
///     "games": 2, "revives": 1, "gameOvers": 1, "returnsToMenu": 0, "preyEaten": 14, "foodEaten": 3,
///     "wivesTaken": 0, "levelUps": 2, "memory": [ { "frame": 10000, "residentKb": 81234, "peakKb": 81500 },
///     ... ] }
/// ("memory" only with a memory report, --memory-every N).
/// Each field comes from its own section function, so a new one is one function and one line
/// in Build.
class SummaryWriter {
 public:
  /// Keeps fields in the order they were added, so the summary reads as documented.
  using Json = nlohmann::ordered_json;

  /// The host (and the counter, when given) must outlive the writer. Without a counter the
  /// game counts are 0 and the player is the one shown now, if any.
  explicit SummaryWriter(Framework::FrameworkHost& host, const GameStats* stats = nullptr)
      : m_Host(host), m_Stats(stats) {}

  /// Adds the readings of a memory report (it must outlive the writer); nullptr: none.
  SummaryWriter& WithMemory(const MemoryReport* report) {
    m_Memory = report;
    return *this;
  }

  Json Build() const;

  /// The current procedure's class name, or null before the start and after the shutdown.
  Json Procedure() const;
  /// Logic names of the open forms: groups in the order they were added, each bottom first.
  Json Forms() const;
  /// Every data node that holds a value, by full path ("Level.TargetLevel").
  Json DataNodes() const;
  /// Every setting with its own type (integer, boolean, real, text).
  Json Settings() const;
  /// Frames stepped so far.
  Json Frames() const;
  /// Seconds of game time so far.
  Json GameTime() const;
  /// The player of the running game, or of the last one; null before the first game.
  Json Player() const;
  /// Shown entities per entity group, every group of the game listed.
  Json Entities() const;
  /// The game counts: "games", "revives", "gameOvers", "returnsToMenu", "preyEaten", "foodEaten",
  /// "wivesTaken", "levelUps".
  void AddCounts(Json& summary) const;
  /// The memory report's readings, oldest first: frame, resident and peak resident kB.
  Json Memory() const;

  /// Writes the summary pretty-printed to `path`, replacing the file in one step. False with
  /// `error` naming the path and what failed.
  static bool WriteFile(const Json& summary, const std::string& path, std::string& error);

 private:
  Framework::FrameworkHost& m_Host;
  const GameStats* m_Stats;
  const MemoryReport* m_Memory = nullptr;
};

}  // namespace Zavrin::App
