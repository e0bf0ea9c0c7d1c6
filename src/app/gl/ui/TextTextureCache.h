#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace Zavrin::Gl {

/// What a text texture depends on. The colour is not part of it: glyphs are rasterised white
/// and tinted when drawn, so a fading or blinking text reuses its texture every frame.
struct TextKey {
  std::string text;
  int pixelSize = 0;  // font size in screen pixels
  int wrapWidth = 0;  // line width in pixels the text was wrapped to (0: not wrapped)
  // Lines of a block sit left, centred or right inside it.
  Engine::Text::Alignment alignment = Engine::Text::Alignment::UpperLeft;

  bool operator==(const TextKey&) const = default;
  // Spelled out: the browser build's standard library has no three-way comparison of strings.
  bool operator<(const TextKey& other) const {
    return std::tie(text, pixelSize, wrapWidth, alignment) <
           std::tie(other.text, other.pixelSize, other.wrapWidth, other.alignment);
  }
};

/// A rasterised text: a GL texture (0: could not be made), its size in pixels and where in
/// the texture it is (x, y, width, height in texture fractions, y from the text's top row).
struct TextTexture {
  unsigned texture = 0;
  int width = 0;
  int height = 0;
  Engine::Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  bool ownTexture = true;  // false: a place in a shared atlas, not released on its own
};

/// Text textures by key. Entries unused for `keepFrames` frames are released, so a text that
/// changes every frame (a percentage) does not pile up textures.
class TextTextureCache {
 public:
  using Rasterize = std::function<TextTexture(const TextKey&)>;
  using Release = std::function<void(const TextTexture&)>;

  TextTextureCache(Rasterize rasterize, Release release, int keepFrames = 120);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  /// The texture for `key`, rasterised on first use (a failure is remembered too, so it is
  /// not retried every frame).
  const TextTexture& Get(const TextKey& key);
  /// Ends a frame: releases what was not used in the last keepFrames frames.
  void EndFrame();
  /// Releases everything (before the GL context goes).
  void Clear();
  std::size_t Size() const { return m_Entries.size(); }

 private:
  struct Entry {
    TextTexture texture;
    std::uint64_t lastUsed = 0;
  };
  Rasterize m_Rasterize;
  Release m_Release;
  int m_KeepFrames;
  std::uint64_t m_Frame = 0;
  std::map<TextKey, Entry> m_Entries;
};

}  // namespace Zavrin::Gl
