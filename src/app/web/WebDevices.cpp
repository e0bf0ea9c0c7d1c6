/*
 * Creates the page's screen, input and sound output; if the screen does not open, the reason is
 * logged and the run goes on with a null one.
 */
#include "app/web/WebDevices.h"

#include <string>

#include "app/web/audio/WebAudioBackend.h"
#include "app/web/gfx/WebGlScreen.h"
#include "app/web/input/WebControls.h"
#include "engine/core/Log.h"

namespace Zavrin::Web {

WebDevices OpenWebDevices(const App::Options& options) {
  WebDevices devices;
  std::string error;
  // The same default folder as the framework's asset root in WebMain.cpp.
  devices.screen = WebGlScreen::Open(options.assetsDir.value_or("/Assets"), &error);
  if (devices.screen == nullptr) Engine::Log(Engine::LogLevel::Error, "Nothing can be drawn: " + error + ".");
  devices.input = std::make_unique<WebControls>();
  devices.audio = std::make_unique<WebAudioBackend>();
  return devices;
}

}  // namespace Zavrin::Web
