#pragma once

#include <string_view>

namespace Framework {

/// One service of the framework (event pool, resources, procedures ...). Modules live in the
/// ModuleRegistry and are updated once a frame in the order of their priority: lower first.
class Module {
 public:
  virtual ~Module() = default;
  /// Position in the frame's framework phase; see ModulePriority.
  virtual int Priority() const = 0;
  /// dt: game seconds of this frame; realDt: real seconds.
  virtual void Update(float /*dt*/, float /*realDt*/) {}
  /// Called once when the registry shuts down, in reverse priority order (saves, closes).
  virtual void Shutdown() {}
  virtual std::string_view Name() const = 0;
};

/// The fixed order of the framework phase of a frame.
namespace ModulePriority {
inline constexpr int Base = 0;        // game speed, pause
inline constexpr int Resource = 10;   // finished loads queue their events
inline constexpr int Event = 20;      // the event pool dispatches what was queued
inline constexpr int Procedure = 30;  // the current procedure's update
inline constexpr int Scene = 35;      // scene loads
inline constexpr int Entity = 40;     // entity logic updates
inline constexpr int UI = 50;         // form updates
inline constexpr int Sound = 60;      // fades
inline constexpr int Passive = 100;   // modules without per-frame work (settings, tables ...)
}  // namespace ModulePriority

}  // namespace Framework
