#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/run/StepHooks.h"

namespace Framework {
class FrameworkHost;
class SettingManager;
}  // namespace Framework

namespace Zavrin::App {

/// FNV-1a, 64 bits, over values fed one by one in a fixed byte order, so the same state gives
/// the same hash on every machine and in every build. Reals go in quantised (to 1/1000 by
/// default), never as raw memory, so a last bit that differs between optimisation levels does
/// not change the hash.
class StateHasher {
 public:
  static constexpr std::uint64_t Offset = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t Prime = 0x100000001b3ull;

  void AddByte(std::uint8_t byte) {
    m_Hash ^= byte;
    m_Hash *= Prime;
  }
  /// Little-endian, eight bytes.
  void AddInt(std::int64_t value);
  /// The length first, so "ab" + "c" and "a" + "bc" differ.
  void AddText(std::string_view text);
  /// round(value × steps); NaN and the infinities each have their own mark.
  void AddReal(double value, double steps = 1000.0);
  std::uint64_t Value() const { return m_Hash; }

 private:
  std::uint64_t m_Hash = Offset;
};

/// The game's state as a hash: the frame and game time, the current procedure, the open forms
/// in order, the shown player's data (level, hp, sp, exp, position), every shown entity sorted
/// by id (id, logic type, data type id, position to 1/1000) and every setting, by name.
std::uint64_t HashGameState(Framework::FrameworkHost& host);
/// Every setting by name with its value.
std::uint64_t HashSettings(const Framework::SettingManager& settings);

/// "state-hash frame=<frame> <16 hex digits>".
std::string StateHashLine(std::int64_t frame, std::uint64_t hash);
/// Sixteen lower-case hex digits.
std::string HashHex(std::uint64_t hash);

/// Prints StateHashLine to stdout after every `every`-th step (frames every, 2 × every, ...).
class StateHashReporter final : public StepHook {
 public:
  /// `every` is at least 1. The host must outlive the reporter.
  StateHashReporter(Framework::FrameworkHost& host, std::int64_t every);
  std::optional<int> BeforeStep(Engine::World& /*world*/) override { return std::nullopt; }
  void AfterStep(Engine::World& world) override;

 private:
  Framework::FrameworkHost& m_Host;
  std::int64_t m_Every;
};

}  // namespace Zavrin::App
