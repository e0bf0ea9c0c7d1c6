/*
 * Keeps one framebuffer per render texture name and decides how often it is redrawn. Bind makes or
 * remakes a target when the texture object or its size differs from what is stored, and Redraws
 * applies the same test to tell whether a picture exists yet. Targets hold their render textures
 * weakly, so they do not keep them alive; Collect frees those that have expired.
 */
#include "app/gl/render/RenderTargets.h"

#include "app/gl/GlApi.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace Zavrin::Gl {

RenderTargets::~RenderTargets() {
  for (auto& [name, target] : m_Targets) Release(target);
}

// Zeroing the names makes a second call do nothing. The size, the texture and the drawn frame are
// left for Create and Bind to set.
void RenderTargets::Release(Target& target) {
  if (target.framebuffer != 0) glDeleteFramebuffers(1, &target.framebuffer);
  if (target.color != 0) glDeleteTextures(1, &target.color);
  if (target.depth != 0) glDeleteRenderbuffers(1, &target.depth);
  target.framebuffer = target.color = target.depth = 0;
  target.complete = false;
}

// Overwrites the names without deleting them, so Release must come first on a used target. The new
// framebuffer is left bound.
void RenderTargets::Create(Target& target, int width, int height) {
  target.width = width;
  target.height = height;
  target.drawnFrame = -1;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has level 0 only; GL's default minifying filter wants mipmaps and would leave it
  // incomplete for sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool RenderTargets::Bind(const std::shared_ptr<Engine::RenderTexture>& texture) {
  auto it = m_Targets.find(texture->GetName());
  if (it == m_Targets.end()) it = m_Targets.emplace(texture->GetName(), Target{}).first;
  Target& target = it->second;
  // Comparing the object as well as the size catches a new render texture that reuses an old name.
  if (target.texture.lock() != texture || target.width != texture->GetWidth() ||
      target.height != texture->GetHeight()) {
    Release(target);
    target.texture = texture;
    Create(target, texture->GetWidth(), texture->GetHeight());
    if (!target.complete) {
      Engine::Log(Engine::LogLevel::Error,
                  "Render texture '" + texture->GetName() +
                      "': the graphics driver refused its framebuffer; its camera draws nothing.");
    }
  }
  // A refused target stays in the map with its size, so it is neither rebuilt nor logged again
  // until the texture or size changes.
  if (!target.complete) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  return true;
}

bool RenderTargets::Redraws(const Engine::RenderTexture& texture, std::int64_t frame) {
  const auto it = m_Targets.find(texture.GetName());
  // A target that Bind would make afresh has no picture yet.
  if (it == m_Targets.end() || it->second.texture.lock().get() != &texture ||
      it->second.width != texture.GetWidth() || it->second.height != texture.GetHeight()) {
    return true;
  }
  Target& target = it->second;
  const std::int64_t last = target.drawnFrame;
  // With FramesApart 2 and a last drawing in frame 10, frame 11 is skipped, while 10 again, 12 and
  // an earlier 9 all draw.
  if (last >= 0 && frame > last && frame - last < FramesApart) return false;
  // A true answer is recorded as a drawing, so asking without drawing would hold back the next
  // frame's picture.
  target.drawnFrame = frame;
  return true;
}

unsigned RenderTargets::ColorTexture(std::string_view name) const {
  const auto it = m_Targets.find(name);
  // A refused target still owns a colour texture, hence the test of complete.
  return it != m_Targets.end() && it->second.complete ? it->second.color : 0;
}

void RenderTargets::Collect() {
  for (auto it = m_Targets.begin(); it != m_Targets.end();) {
    if (it->second.texture.expired()) {
      Release(it->second);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = m_Targets.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Zavrin::Gl
