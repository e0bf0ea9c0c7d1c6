#pragma once

#include <array>
#include <map>

#include "app/input/ControlInput.h"
#include "app/web/WebDevices.h"
#include "app/web/input/BrowserControlNames.h"

namespace Zavrin::Web {

/// The page's touch points, mouse, keys and game pads (the Gamepad API) into the same
/// ControlInput the window uses, with the same bindings. The page queues its events (input.js);
/// each frame takes them, then polls the pads.
class WebControls final : public WebInput {
 public:
  WebControls();
  ~WebControls() override;

  void Pump(Engine::World& world, int screenWidth, int screenHeight) override;

 private:
  /// What the HUD's stick and control buttons hold, for a test that watches the page.
  void Publish(const Engine::World& world) const;

  struct PadSeen {
    std::array<bool, StandardPadButtonCount> held{};
  };

  App::ControlInput m_Controls;
  std::map<int, PadSeen> m_Pads;
};

}  // namespace Zavrin::Web
