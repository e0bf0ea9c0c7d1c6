/*
 * Rasterises a text on its first lookup and stamps its entry with the frame number on every
 * lookup, so the frame-end sweep can drop stale ones.
 */
#include "app/gl/ui/TextTextureCache.h"

#include <algorithm>

namespace Zavrin::Gl {

// Keeps at least one frame, since zero would drop entries used in the current frame.
TextTextureCache::TextTextureCache(Rasterize rasterize, Release release, int keepFrames)
    : m_Rasterize(std::move(rasterize)),
      m_Release(std::move(release)),
      m_KeepFrames(std::max(1, keepFrames)) {}

TextTextureCache::~TextTextureCache() { Clear(); }

const TextTexture& TextTextureCache::Get(const TextKey& key) {
  auto it = m_Entries.find(key);
  if (it == m_Entries.end()) it = m_Entries.emplace(key, Entry{m_Rasterize(key), 0}).first;
  it->second.lastUsed = m_Frame;
  return it->second.texture;
}

void TextTextureCache::EndFrame() {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    // Runs before the counter advances: with 120 kept frames, an entry last used in frame 5 goes
    // at the end of frame 125.
    if (m_Frame - it->second.lastUsed >= static_cast<std::uint64_t>(m_KeepFrames)) {
      if (it->second.texture.texture != 0) m_Release(it->second.texture);
      it = m_Entries.erase(it);
    } else {
      ++it;
    }
  }
  ++m_Frame;
}

void TextTextureCache::Clear() {
  for (auto& [key, entry] : m_Entries) {
    if (entry.texture.texture != 0 && m_Release) m_Release(entry.texture);
  }
  m_Entries.clear();
}

}  // namespace Zavrin::Gl
