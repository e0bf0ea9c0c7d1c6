#pragma once

#include "app/CommandLine.h"

namespace Engine {
class World;
}

namespace Zavrin::App {

/// Steps a world at a fixed 60 Hz without a window until the frame or game-time limit of the
/// options is reached (or forever when neither is given). Returns the process exit code.
class HeadlessRunner {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  explicit HeadlessRunner(const Options& options) : m_Options(options) {}
  int Run(Engine::World& world);

 private:
  bool ShouldStop(const Engine::World& world) const;
  const Options& m_Options;
};

}  // namespace Zavrin::App
