/*
 * Opens a WebGL2 context on the page's canvas and draws a world's scene and UI through it. Open
 * builds the parts in order of need: context, scene renderer, UI renderer, then the frame renderer
 * that joins the two. Draw makes that frame renderer the backend of the world's render system and
 * lets the system do the drawing. The counts are read back from the same renderers, so they belong
 * after a Draw.
 */
#include "app/web/gfx/WebGlScreen.h"

#include <emscripten/html5.h>

#include "app/gl/FrameRenderer.h"
#include "app/gl/GlApi.h"
#include "app/gl/render/SceneRenderer.h"
#include "app/gl/ui/UiRenderer.h"
#include "app/web/gfx/CanvasGlyphRasterizer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Zavrin::Web {

struct WebGlScreen::Impl {
  explicit Impl(const std::filesystem::path& assetRoot)
      : scene(std::make_unique<Gl::SceneRenderer>(assetRoot)) {}
  ~Impl() {
    // The GL objects go while their context is still there.
    frame.reset();
    // The frame renderer was built on both of these, so it had to go first; `glyphs`, which the UI
    // renderer points to, is a member and outlives this body.
    ui.reset();
    scene.reset();
    // Stays 0 until Open stores the handle, so an Impl without a context destroys none.
    if (context > 0) emscripten_webgl_destroy_context(context);
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<Gl::SceneRenderer> scene;
  CanvasGlyphRasterizer glyphs;
  std::unique_ptr<Gl::UiRenderer> ui;
  std::unique_ptr<Gl::FrameRenderer> frame;
  Engine::World* attached = nullptr;  // the world whose render system draws through `frame`
};

WebGlScreen::WebGlScreen() = default;

// Takes the frame renderer back out of the attached world before Impl frees it, or that world's
// render system would keep a dangling backend. The world is reached through a plain pointer, so it
// must still be alive here.
WebGlScreen::~WebGlScreen() {
  if (m_Impl && m_Impl->attached != nullptr) {
    if (auto* render = m_Impl->attached->FindSystem<Engine::RenderSystem>()) render->SetBackend(nullptr);
  }
}

std::unique_ptr<WebGlScreen> WebGlScreen::Open(const std::filesystem::path& assetRoot, std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;      // the page never shows through the game
  attributes.antialias = false;  // as in the window; phones keep their fill rate for the sea
  attributes.depth = true;
  attributes.stencil = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) {
    if (error != nullptr) *error = "this browser gives the page no WebGL2";
    return nullptr;
  }
  // GL calls go to the current context, so this has to come before the renderers initialise.
  emscripten_webgl_make_context_current(context);

  std::unique_ptr<WebGlScreen> screen(new WebGlScreen());
  screen->m_Impl = std::make_unique<Impl>(assetRoot);
  Impl& m = *screen->m_Impl;
  // Stored before anything below can fail: an early return then destroys the screen, and Impl
  // releases the context with it.
  m.context = context;
  std::string why;
  if (!m.scene->Initialize(&why)) {
    if (error != nullptr) *error = "the 3D drawing can not start in WebGL2: " + why;
    return nullptr;
  }
  m.ui = std::make_unique<Gl::UiRenderer>(&m.glyphs);
  if (!m.ui->Initialize(&why)) {
    Engine::Log(Engine::LogLevel::Error, "The UI can not be drawn: " + why);
    // A missing UI does not stop the screen from opening. The reset has to precede the next step,
    // which then passes a null UI to the frame renderer.
    m.ui.reset();
  }
  m.frame = std::make_unique<Gl::FrameRenderer>(*m.scene, m.ui.get());
  return screen;
}

void WebGlScreen::SetScreenSize(int width, int height) { m_Impl->frame->SetScreenSize(width, height); }

void WebGlScreen::Draw(Engine::World& world) {
  Impl& m = *m_Impl;
  emscripten_webgl_make_context_current(m.context);
  Engine::RenderSystem& render = world.GetSystem<Engine::RenderSystem>();
  // The backend is set only when a different world comes in; later frames of the same world go
  // straight to Render.
  if (m.attached != &world) {
    render.SetBackend(m.frame.get());
    m.attached = &world;
  }
  render.Render();
}

void WebGlScreen::WaitUntilDrawn() {
  emscripten_webgl_make_context_current(m_Impl->context);
  // A browser may treat finish as flush; reading a pixel back has to wait for the drawing.
  unsigned char pixel[4];
  // One RGBA pixel of unsigned bytes fills the 4-byte array exactly; its value is not used.
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Overwrites three fields and leaves the rest of `frame` as the caller filled them.
void WebGlScreen::AddCounts(App::FrameStats::Frame& frame) const {
  const Impl& m = *m_Impl;
  frame.sceneDrawCalls = m.frame->SceneDrawCalls();
  frame.uiDrawCalls = m.frame->UiDrawCalls();
  frame.sceneTriangles = static_cast<std::int64_t>(m.scene->LastTriangles());
}

}  // namespace Zavrin::Web
