#include "app/gl/ui/UiRenderer.h"

#include "app/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>

#include "app/gl/render/GlProgram.h"
#include "app/gl/ui/AtlasPacker.h"
#include "app/gl/ui/ControlDrawing.h"
#include "app/gl/ui/FillGeometry.h"
#include "app/gl/ui/GlyphRasterizer.h"
#include "app/gl/ui/TextLayout.h"
#include "app/gl/ui/TextTextureCache.h"
#include "app/gl/ui/UiBatch.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"

// Index of this file:
// [SECTION] Shader, textures and helpers
// [SECTION] The renderer's state
// [SECTION] Setting up and releasing
// [SECTION] The text atlas
// [SECTION] Batching a frame
// [SECTION] Submitting the batch

namespace Zavrin::Gl {

// [SECTION] Shader, textures and helpers --------------------------------------------------

namespace {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec4;

constexpr const char* VertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Texts that can not be drawn with glyphs show as outlines this thick (pixels).
constexpr float OutlineWidth = 2.0f;
// The renderer's joystick knob: this fraction of the stick's smaller side, this opaque.
constexpr float KnobSize = 0.45f;
constexpr float KnobAlpha = 0.6f;
constexpr int DiscPixels = 64;
// One texture for every text that fits and for flat colour, so most of the UI is one draw.
constexpr int AtlasWidth = 2048;
constexpr int AtlasHeight = 1024;

GLuint MakeTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

/// A white disc with a soft edge, for the joystick knob.
std::vector<std::uint8_t> DiscPixelsRgba() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(DiscPixels) * DiscPixels * 4, 255);
  const float radius = DiscPixels * 0.5f;
  for (int y = 0; y < DiscPixels; ++y) {
    for (int x = 0; x < DiscPixels; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius;
      const float dy = static_cast<float>(y) + 0.5f - radius;
      const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      rgba[(static_cast<std::size_t>(y) * DiscPixels + x) * 4 + 3] =
          static_cast<std::uint8_t>(coverage * 255.0f);
    }
  }
  return rgba;
}

Rect Moved(Rect rect, Vec2 offset) {
  rect.min += offset;
  return rect;
}

/// Screen pixels per canvas unit of a graphic, including the scale of the widgets above it.
float PixelsPerUnit(const Engine::Graphic& graphic) {
  const Engine::RectTransform& rect = graphic.GetRectTransform();
  return rect.GetCanvasScaleFactor() * rect.GetWorldFrame().scale.y;
}

}  // namespace

// [SECTION] The renderer's state ----------------------------------------------------------

struct UiRenderer::Impl {
  explicit Impl(GlyphRasterizer* glyphRasterizer)
      : glyphs(glyphRasterizer),
        texts([this](const TextKey& key) { return Rasterize(key); },
              [](const TextTexture& texture) {
                if (texture.ownTexture) glDeleteTextures(1, &texture.texture);
              }) {}
  ~Impl() { Release(); }

  bool Initialize(std::string* error);
  void Release();
  void Draw(Engine::World& world, int width, int height, const TextureLookup& textures,
            const MipmapLookup& mipmapped);

  TextTexture Rasterize(const TextKey& key);
  void ResetAtlas();
  void AddImage(const Engine::Image& image, const Rect& rect, const Vec4& color,
                const TextureLookup& textures);
  void AddRawImage(const Engine::RawImage& image, const Rect& rect, const Vec4& color,
                   const TextureLookup& textures);
  void AddText(const Engine::Text& text, const Rect& rect, const Vec4& color);
  void AddOutline(const Rect& rect, const Vec4& color);
  void AddKnob(const Engine::VirtualJoystick& stick, const Rect& rect, float alpha);
  void Submit(int width, int height, const MipmapLookup& mipmapped);

  bool ready = false;
  std::unique_ptr<GlProgram> program;
  GLint screenUniform = -1;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint atlas = 0;
  GLuint spriteSampler = 0;  // for mipmapped pictures, see Submit
  Vec4 discUv{0.0f};         // the knob's disc in the atlas
  AtlasPacker packer{AtlasWidth, AtlasHeight};
  bool atlasFull = false;   // a text found no place this frame: start the atlas afresh after it
  GlyphRasterizer* glyphs;  // nullptr: texts are drawn as outlines
  TextTextureCache texts;
  UiBatch batch;
  int drawCalls = 0;
};

// [SECTION] Setting up and releasing ------------------------------------------------------

bool UiRenderer::Impl::Initialize(std::string* error) {
  Release();
  program = std::make_unique<GlProgram>();
  if (!program->Build(VertexShader, FragmentShader, error)) {
    if (error != nullptr) *error = "UI shader: " + *error;
    program.reset();
    return false;
  }
  screenUniform = program->Uniform("uScreen");
  glUseProgram(program->Id());
  glUniform1i(program->Uniform("uTexture"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  glGenSamplers(1, &spriteSampler);
  glSamplerParameteri(spriteSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(spriteSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(spriteSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(spriteSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);

  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(AtlasWidth) * AtlasHeight * 4, 0);
  atlas = MakeTexture(AtlasWidth, AtlasHeight, clear.data());
  ResetAtlas();
  glBindTexture(GL_TEXTURE_2D, 0);
  ready = true;

  return true;
}

void UiRenderer::Impl::Release() {
  if (!ready) return;
  texts.Clear();
  glDeleteTextures(1, &atlas);
  glDeleteSamplers(1, &spriteSampler);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  program.reset();
  atlas = spriteSampler = vertexBuffer = vertexArray = 0;
  ready = false;
}

// [SECTION] The text atlas ----------------------------------------------------------------

void UiRenderer::Impl::ResetAtlas() {
  texts.Clear();
  packer.Reset();
  atlasFull = false;
  // The first place is the white block flat colour samples at its centre.
  const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                  255, 255, 255, 255, 255, 255, 255, 255};
  const auto slot = packer.Place(2, 2);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBindTexture(GL_TEXTURE_2D, 0);
  batch.SetFlatTexture(atlas, Vec2(static_cast<float>(slot->x + 1) / AtlasWidth,
                                   static_cast<float>(slot->y + 1) / AtlasHeight));
  // Then the joystick knob's disc.
  const std::vector<std::uint8_t> discPixels = DiscPixelsRgba();
  const auto discSlot = packer.Place(DiscPixels, DiscPixels);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glTexSubImage2D(GL_TEXTURE_2D, 0, discSlot->x, discSlot->y, DiscPixels, DiscPixels, GL_RGBA,
                  GL_UNSIGNED_BYTE, discPixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  discUv = Vec4(static_cast<float>(discSlot->x) / AtlasWidth, static_cast<float>(discSlot->y) / AtlasHeight,
                static_cast<float>(DiscPixels) / AtlasWidth, static_cast<float>(DiscPixels) / AtlasHeight);
}

TextTexture UiRenderer::Impl::Rasterize(const TextKey& key) {
  const std::optional<TextBitmap> bitmap = glyphs->Render(key);
  if (!bitmap) return {};
  if (const auto slot = packer.Place(bitmap->width, bitmap->height)) {
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, bitmap->width, bitmap->height, GL_RGBA,
                    GL_UNSIGNED_BYTE, bitmap->rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const Vec4 uv(static_cast<float>(slot->x) / AtlasWidth, static_cast<float>(slot->y) / AtlasHeight,
                  static_cast<float>(bitmap->width) / AtlasWidth,
                  static_cast<float>(bitmap->height) / AtlasHeight);
    return TextTexture{atlas, bitmap->width, bitmap->height, uv, false};
  }
  // No place left (or too big for the atlas): a texture of its own for now.
  atlasFull = atlasFull || (bitmap->width <= AtlasWidth && bitmap->height <= AtlasHeight);
  TextTexture texture{MakeTexture(bitmap->width, bitmap->height, bitmap->rgba.data()), bitmap->width,
                      bitmap->height};
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

void UiRenderer::Impl::AddImage(const Engine::Image& image, const Rect& rect, const Vec4& color,
                                const TextureLookup& textures) {
  const unsigned texture = image.GetSprite().empty() || !textures ? 0u : textures(image.GetSprite());
  batch.Add(texture, FillTriangles(image), rect, color);
}

void UiRenderer::Impl::AddRawImage(const Engine::RawImage& image, const Rect& rect, const Vec4& color,
                                   const TextureLookup& textures) {
  static const std::vector<Vec2> quad = FullQuad();
  const std::string& name = image.GetShownTextureName();
  if (name.empty()) {
    batch.Add(0, quad, rect, color);
    return;
  }
  // A texture that is not there (yet) shows nothing rather than a white block.
  const unsigned texture = textures ? textures(name) : 0u;
  if (texture != 0) batch.Add(texture, quad, rect, color, image.GetUvRect());
}

// [SECTION] Batching a frame --------------------------------------------------------------

void UiRenderer::Impl::AddOutline(const Rect& rect, const Vec4& color) {
  const float w = std::min(OutlineWidth, rect.size.x * 0.5f);
  const float h = std::min(OutlineWidth, rect.size.y * 0.5f);
  batch.AddRect(Rect{rect.min, {rect.size.x, h}}, color);
  batch.AddRect(Rect{{rect.min.x, rect.Max().y - h}, {rect.size.x, h}}, color);
  batch.AddRect(Rect{{rect.min.x, rect.min.y + h}, {w, rect.size.y - 2.0f * h}}, color);
  batch.AddRect(Rect{{rect.Max().x - w, rect.min.y + h}, {w, rect.size.y - 2.0f * h}}, color);
}

void UiRenderer::Impl::AddText(const Engine::Text& text, const Rect& rect, const Vec4& color) {
  if (text.GetText().empty()) return;
  if (glyphs == nullptr) {
    AddOutline(rect, color);
    return;
  }
  TextKey key;
  key.text = text.GetText();
  key.pixelSize = std::max(
      1, static_cast<int>(std::lround(static_cast<float>(text.GetFontSize()) * PixelsPerUnit(text))));
  // Wrapped to its rectangle's width; a rectangle without width (a bare label) does not wrap.
  key.wrapWidth = std::max(0, static_cast<int>(std::floor(rect.size.x)));
  key.alignment = text.GetAlignment();
  const TextTexture& texture = texts.Get(key);
  if (texture.texture == 0) {
    AddOutline(rect, color);
    return;
  }
  static const std::vector<Vec2> quad = FullQuad();
  const Vec2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
  batch.Add(texture.texture, quad, Rect{PlaceTextBlock(rect, size, text.GetAlignment()), size}, color,
            texture.uv, true);
}

void UiRenderer::Impl::AddKnob(const Engine::VirtualJoystick& stick, const Rect& rect, float alpha) {
  static const std::vector<Vec2> quad = FullQuad();
  const float side = std::min(rect.size.x, rect.size.y) * KnobSize;
  const Vec2 center = rect.Center() + ThumbOffsetPixels(stick);
  batch.Add(atlas, quad, Rect{center - Vec2(side * 0.5f), Vec2(side)},
            Vec4(1.0f, 1.0f, 1.0f, KnobAlpha * alpha), discUv);
}

void UiRenderer::Impl::Draw(Engine::World& world, int width, int height, const TextureLookup& textures,
                            const MipmapLookup& mipmapped) {
  drawCalls = 0;
  if (!ready || width <= 0 || height <= 0) return;
  batch.Clear();
  for (const Engine::UiDrawItem& item : world.GetSystem<Engine::UISystem>().CollectDrawItems()) {
    const Engine::Graphic& graphic = *item.graphic;
    const ControlDrawing control = EvaluateControlDrawing(graphic);
    if (control.hidden) continue;
    Vec4 color = graphic.GetColor();
    color.a *= item.alpha;
    const Rect rect = Moved(item.screenRect, control.offset);
    if (color.a > 0.0f) {
      if (const auto* image = dynamic_cast<const Engine::Image*>(&graphic)) {
        AddImage(*image, rect, color, textures);
      } else if (const auto* raw = dynamic_cast<const Engine::RawImage*>(&graphic)) {
        AddRawImage(*raw, rect, color, textures);
      } else if (const auto* text = dynamic_cast<const Engine::Text*>(&graphic)) {
        AddText(*text, rect, color);
      }
    }
    if (const auto* stick = JoystickNeedingKnob(graphic.GetObject())) AddKnob(*stick, rect, item.alpha);
  }
  Submit(width, height, mipmapped);
  texts.EndFrame();
  // Texts still in use find their places again next frame.
  if (atlasFull) ResetAtlas();
}

// [SECTION] Submitting the batch ----------------------------------------------------------

void UiRenderer::Impl::Submit(int width, int height, const MipmapLookup& mipmapped) {
  if (batch.Draws().empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program->Id());
  glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  const auto& vertices = batch.Vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDraw& draw : batch.Draws()) {
    glBindTexture(GL_TEXTURE_2D, draw.texture != 0 ? draw.texture : atlas);
    // The HUD's pictures are drawn at one size each, most a little smaller than their images:
    // read from the nearest mipmap level, not blended from two (trilinear), which costs a
    // software rasteriser nearly twice per pixel; the two differ by a few levels at edges.
    const bool sprite = draw.texture != 0 && draw.texture != atlas && mipmapped && mipmapped(draw.texture);
    glBindSampler(0, sprite ? spriteSampler : 0);
    glDrawArrays(GL_TRIANGLES, draw.first, draw.count);
    ++drawCalls;
  }
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The state the scene renderer leaves for this pass, set rather than read back: a query of
  // GL state makes a browser wait until its GPU process has caught up with every call before.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(0);
  glUseProgram(0);
}

UiRenderer::UiRenderer(GlyphRasterizer* glyphs) : m_Impl(std::make_unique<Impl>(glyphs)) {}
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Initialize(std::string* error) { return m_Impl->Initialize(error); }

void UiRenderer::Draw(Engine::World& world, int screenWidth, int screenHeight, const TextureLookup& textures,
                      const MipmapLookup& mipmapped) {
  m_Impl->Draw(world, screenWidth, screenHeight, textures, mipmapped);
}

int UiRenderer::LastDrawCalls() const { return m_Impl->drawCalls; }

}  // namespace Zavrin::Gl
