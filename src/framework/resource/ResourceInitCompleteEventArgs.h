#pragma once

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// The resource start (ResourceManager::InitResources) has completed. Fired (queued) by the
/// resource manager when it has an event pool.
class ResourceInitCompleteEventArgs final : public GameEventArgsOf<ResourceInitCompleteEventArgs> {};

}  // namespace Framework
