#pragma once

#include "framework/sound/ClipLoader.h"

namespace Framework {

class ResourceManager;

/// Loads clips as binary assets through the resource manager, so they arrive on a later
/// frame like every other asset. The resource manager must outlive it.
class ResourceClipLoader final : public ClipLoader {
 public:
  explicit ResourceClipLoader(ResourceManager& resources) : m_Resources(resources) {}
  void LoadClip(std::string_view path, Done done) override;

 private:
  ResourceManager& m_Resources;
};

}  // namespace Framework
