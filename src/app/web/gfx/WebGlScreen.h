#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/web/WebDevices.h"

namespace Zavrin::Web {

/// The page's canvas through WebGL2: the same scene and UI drawing as the window (src/app/gl),
/// texts rasterised by the browser's canvas 2D.
class WebGlScreen final : public WebScreen {
 public:
  /// nullptr with the reason when the browser gives no WebGL2 context or the drawing can not
  /// start in it.
  static std::unique_ptr<WebGlScreen> Open(const std::filesystem::path& assetRoot, std::string* error);
  ~WebGlScreen() override;

  void SetScreenSize(int width, int height) override;
  void Draw(Engine::World& world) override;
  void WaitUntilDrawn() override;
  void AddCounts(App::FrameStats::Frame& frame) const override;

 private:
  WebGlScreen();
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace Zavrin::Web
