#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayInputs.h"
#include "app/run/StepHooks.h"

namespace Framework {
class FrameworkHost;
}

namespace Zavrin::App {

class NativeEntryPoints;

/// Writes a run as a replay: the header when it starts, then before each step every input
/// that reached the game since the last one: form operations called by name from outside a
/// step (the bot, a script, a key that clicks a control), native entry points a script
/// called, reward messages the native layer delivered during a step (the simulated videos pay
/// out after real seconds), and changes to the input state, the sticks and the screen. Add it
/// after the hooks that give input, so it sees what they did. Lines go out after each step
/// that had input and are flushed, so a run that is killed keeps every whole line.
/// One recorder a program: it taps the form operations and the reward messages globally.
class ReplayRecorder final : public StepHook {
 public:
  /// Nullptr (and `error` set) when the file can not be written. The host and the entry points
  /// must outlive the recorder.
  static std::unique_ptr<ReplayRecorder> Open(const std::string& path, Framework::FrameworkHost& host,
                                              NativeEntryPoints& natives, std::uint64_t seed,
                                              double adDelaySeconds, std::string& error);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  std::optional<int> BeforeStep(Engine::World& world) override;
  void AfterStep(Engine::World& world) override;
  int Finish(Engine::World& world, int code) override;

  /// Events written so far.
  std::uint64_t EventCount() const { return m_Written; }

 private:
  ReplayRecorder(std::FILE* file, std::string path, Framework::FrameworkHost& host);
  void Watch(NativeEntryPoints& natives);
  void Note(ReplayEvent event);
  std::int64_t NextFrame() const;
  bool Write(const std::string& text);

  std::FILE* m_File;
  std::string m_Path;
  Framework::FrameworkHost& m_Host;
  NativeEntryPoints* m_Natives = nullptr;
  InputSnapshot m_AfterLastStep;
  std::vector<ReplayEvent> m_Pending;
  bool m_Stepping = false;  // between this hook's BeforeStep and AfterStep: the world's own doing
  bool m_Failed = false;
  std::uint64_t m_Written = 0;
};

}  // namespace Zavrin::App
