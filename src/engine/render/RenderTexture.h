#pragma once

#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace Engine {

/// A texture a camera draws into; materials and raw images show it by its name.
/// Made by RenderSystem::CreateRenderTexture, which gives every one a distinct name.
class RenderTexture {
 public:
  RenderTexture(std::string name, int width, int height) : m_Texture{std::move(name), width, height} {}

  const std::string& GetName() const { return m_Texture.name; }
  int GetWidth() const { return m_Texture.width; }    // pixels
  int GetHeight() const { return m_Texture.height; }  // pixels
  const Texture& AsTexture() const { return m_Texture; }

 private:
  Texture m_Texture;
};

}  // namespace Engine
