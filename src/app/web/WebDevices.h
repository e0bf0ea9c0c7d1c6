#pragma once

#include <memory>

#include "app/run/CommandLine.h"
#include "app/run/FrameStats.h"

namespace Engine {
class World;
}
namespace Framework {
class AudioBackend;
}

namespace Zavrin::Web {

/// Draws the world's render data and UI into the page's canvas after the frame's steps.
class WebScreen {
 public:
  virtual ~WebScreen() = default;
  /// The canvas's drawing buffer in pixels, on the first frame and whenever the page resizes
  /// it (window resize, rotation, a new device pixel ratio).
  virtual void SetScreenSize(int width, int height) = 0;
  virtual void Draw(Engine::World& world) = 0;
  /// Waits until the GPU has carried out every call sent so far. The page otherwise runs ahead
  /// of the browser's GPU process, so a bench waits, to measure the drawing and not the calls.
  virtual void WaitUntilDrawn() = 0;
  /// What the last Draw sent to the GPU, into a bench frame: draw calls and triangles.
  virtual void AddCounts(App::FrameStats::Frame& frame) const = 0;
};

/// The page's touch points, mouse, keys and pads, into the world's input state.
class WebInput {
 public:
  virtual ~WebInput() = default;
  /// Before the frame's steps: what happened since the last frame.
  virtual void Pump(Engine::World& world, int screenWidth, int screenHeight) = 0;
};

/// What the page adds to a run beyond the game: each part may be missing, and the game then
/// plays in the page as it does headless (the log still goes to the console).
struct WebDevices {
  std::unique_ptr<WebScreen> screen;
  std::unique_ptr<WebInput> input;
  /// Web Audio; nullptr: the framework plays into its null backend.
  std::unique_ptr<Framework::AudioBackend> audio;
};

/// Opens the canvas's drawing, the input and the sound output the options allow.
WebDevices OpenWebDevices(const App::Options& options);

}  // namespace Zavrin::Web
