#include "app/web/WebDevices.h"

#include "framework/sound/AudioBackend.h"

namespace Zavrin::Web {

// The page runs the game without drawing, input or sound until those are plugged in here.
WebDevices OpenWebDevices(const App::Options& /*options*/) { return {}; }

}  // namespace Zavrin::Web
