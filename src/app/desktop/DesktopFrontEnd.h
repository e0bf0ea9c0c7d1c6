#pragma once

#include <memory>
#include <string>

#include "app/run/CommandLine.h"

namespace Engine {
class World;
}
namespace Framework {
class AudioBackend;
class FrameworkHost;
}  // namespace Framework
namespace Zavrin::App {
class StepHooks;
}  // namespace Zavrin::App

namespace Zavrin::Desktop {

class DesktopWindow;
class MixerAudioBackend;

/// The game in a window: the window and its GL context, the sound device, the renderers, the
/// input mapper and the loop. Open it before the framework (the framework takes its audio
/// backend) and let it go after the framework has shut down.
class DesktopFrontEnd {
 public:
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  /// The window of the options' size (default 1280 x 720); nullptr with the reason in `error`
  /// when there is no display or no OpenGL 3.3.
  static std::unique_ptr<DesktopFrontEnd> Open(const App::Options& options, std::string* error);

  /// The SDL_mixer backend when the sound device opens; else nullptr (the framework then
  /// plays into its null backend), said in one info line.
  Framework::AudioBackend* OpenAudio();

  /// Tells a new world where it runs before the game starts in it: the desktop platform and
  /// the window's drawable size as the screen size, so the first layouts fit the window.
  void Prepare(Engine::World& world) const;

  /// Runs the launched game until it ends (see DesktopRunner); returns the exit code. The
  /// options must be the ones given to Open.
  int Run(Framework::FrameworkHost& framework, App::StepHooks& hooks);

 private:
  explicit DesktopFrontEnd(const App::Options& options);

  const App::Options& m_Options;
  std::unique_ptr<MixerAudioBackend> m_Audio;
  std::unique_ptr<DesktopWindow> m_Window;
};

}  // namespace Zavrin::Desktop
