#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Assert.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceManager.h"

namespace Framework {

/// Reads text assets for the managers that build something from them (data tables, the
/// configuration, dictionaries) and reports every outcome as a queued event carrying the
/// request's user data. A failure nobody subscribed to is logged as a warning, so it is never
/// silent. Loads still pending when the loader goes are dropped without an outcome.
class TextAssetLoader {
 public:
  TextAssetLoader() = default;
  TextAssetLoader(const TextAssetLoader&) = delete;
  TextAssetLoader& operator=(const TextAssetLoader&) = delete;

  /// How a failure before the build reads (literals: the loads keep the views). loadFailure:
  /// {0} asset, {1} status name, {2} the resource manager's reason; invalidAsset ({0} asset):
  /// the file is not a UTF-8 text.
  struct FailureTexts {
    std::string_view loadFailure;
    std::string_view invalidAsset;
  };

  /// Both must outlive the loads started through this loader.
  void Bind(ResourceManager& resources, EventPool& events) {
    m_Resources = &resources;
    m_Events = &events;
  }
  bool IsBound() const { return m_Resources != nullptr && m_Events != nullptr; }

  /// Reads `assetName` on a later frame, then `build(text, &error)`: Success is fired when it
  /// returns true, Failure with its error otherwise (or with the load failure text when the
  /// file could not be read). `decorate(record)` fills the fields a record type adds, for both.
  /// `sender` goes to the handlers. Not bound is a bug: nothing is loaded.
  template <class Success, class Failure, class Build, class Decorate>
  void Load(const void* sender, std::string_view assetName, void* userData, const FailureTexts& texts,
            Build build, Decorate decorate) {
    ENGINE_ASSERT(IsBound(), "a text asset load needs a resource manager and an event pool");
    if (!IsBound()) return;
    std::weak_ptr<int> alive = m_Alive;
    EventPool* events = m_Events;
    LoadAssetCallbacks callbacks;
    callbacks.success = [=](const std::string& path, const std::string& text, float duration, void* data) {
      if (alive.expired()) return;
      std::string error;
      if (!build(text, &error)) {
        FireFailure<Failure>(*events, sender, path, std::move(error), data, decorate);
        return;
      }
      auto* args = events->Acquire<Success>();
      args->AssetName = path;
      args->Duration = duration;
      args->UserData = data;
      decorate(*args);
      events->Fire(sender, args);
    };
    callbacks.failure = [=](const std::string& path, LoadResourceStatus status, const std::string& message,
                            void* data) {
      if (alive.expired()) return;
      std::string error =
          status == LoadResourceStatus::AssetError
              ? Text::Format(texts.invalidAsset, path)
              : Text::Format(texts.loadFailure, path, LoadResourceStatusName(status), message);
      FireFailure<Failure>(*events, sender, path, std::move(error), data, decorate);
    };
    m_Resources->LoadAsset(assetName, std::move(callbacks), userData, AssetKind::Text);
  }

 private:
  template <class Failure, class Decorate>
  static void FireFailure(EventPool& events, const void* sender, const std::string& path, std::string error,
                          void* userData, const Decorate& decorate) {
    if (events.Count(Failure::EventId) == 0) Log::Warning("{0}", error);
    auto* args = events.Acquire<Failure>();
    args->AssetName = path;
    args->ErrorMessage = std::move(error);
    args->UserData = userData;
    decorate(*args);
    events.Fire(sender, args);
  }

  ResourceManager* m_Resources = nullptr;
  EventPool* m_Events = nullptr;
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);  // pending loads watch it
};

}  // namespace Framework
