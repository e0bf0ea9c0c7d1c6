/*
 * Adapts the resource manager's separate success and failure callbacks to the single completion
 * call that a ClipLoader promises.
 */
#include "framework/sound/ResourceClipLoader.h"

#include <memory>

#include "framework/log/Text.h"
#include "framework/resource/ResourceManager.h"

namespace Framework {

void ResourceClipLoader::LoadClip(std::string_view path, Done done) {
  // Both callbacks share one `done`; the resource manager calls exactly one of them.
  auto shared = std::make_shared<Done>(std::move(done));
  LoadAssetCallbacks callbacks;
  callbacks.success = [shared](const std::string&, const std::string& data, float, void*) {
    (*shared)(true, data);
  };
  // The reason reads as the message followed by the status name in brackets.
  callbacks.failure = [shared](const std::string&, LoadResourceStatus status, const std::string& message,
                               void*) {
    (*shared)(false, Text::Format("{0} ({1})", message, LoadResourceStatusName(status)));
  };
  // The callbacks own the shared `done`, so it outlives this method.
  m_Resources.LoadAsset(path, std::move(callbacks), nullptr, AssetKind::Binary);
}

}  // namespace Framework
