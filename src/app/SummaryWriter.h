#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Framework {
class FrameworkHost;
}

namespace Zavrin::App {

/// The run summary a headless run writes at exit (--summary FILE), one JSON object:
///   { "procedure": "Zavrin::ProcedureMenu" or null, "forms": ["MenuForm"],
///     "dataNodes": { "Level.TargetLevel": 3 }, "settings": { "Setting.Music": true },
///     "frames": 600, "gameTime": 10.0 }
/// Each field comes from its own section function, so a new one (the player, the entities)
/// is one function and one line in Build.
class SummaryWriter {
 public:
  /// Keeps fields in the order they were added, so the summary reads as documented.
  using Json = nlohmann::ordered_json;

  /// The host must outlive the writer.
  explicit SummaryWriter(Framework::FrameworkHost& host) : m_Host(host) {}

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

  /// Writes the summary pretty-printed to `path`, replacing the file in one step. False with
  /// `error` naming the path and what failed.
  static bool WriteFile(const Json& summary, const std::string& path, std::string& error);

 private:
  Framework::FrameworkHost& m_Host;
};

}  // namespace Zavrin::App
