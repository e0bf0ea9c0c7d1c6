#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"
#include "game/support/GameTestHost.h"

namespace Testing {

/// The shipped configuration, tables and form layouts, for the forms of a game: the HUD, the
/// pause screen and the two dialogs. Frames are 1/60 s unless a test steps otherwise.
class FormsTestBed {
 public:
  FormsTestBed() { EXPECT_TRUE(game.LoadGameData()); }

  /// Opens the form and runs the frame in which it opens; nullptr (and a failure) when it did not.
  template <class T>
  T* Open(Zavrin::UIFormId id, std::any userData = {}) {
    const std::optional<int> serialId =
        Zavrin::UIExtension::OpenUIForm(Zavrin::GameEntry::UI(), id, std::move(userData));
    EXPECT_TRUE(serialId.has_value());
    game.Step();
    return Form<T>(id);
  }
  /// The open form of the id as T; nullptr when none is open.
  template <class T>
  T* Form(Zavrin::UIFormId id) {
    return dynamic_cast<T*>(Zavrin::UIExtension::GetUIForm(Zavrin::GameEntry::UI(), id));
  }
  bool IsOpen(Zavrin::UIFormId id) { return Zavrin::UIExtension::HasUIForm(Zavrin::GameEntry::UI(), id); }

  void Step(int frames = 1, float seconds = 1.0f / 60.0f) { game.Step(frames, seconds); }

  Framework::TestLogSink log;
  GameTestHost game;
};

/// The component T on the widget at `path` below a form's root; nullptr (and a failure) when
/// the widget or its component is missing.
template <class T>
T* WidgetOf(const Engine::Object& root, std::string_view path) {
  Engine::Transform* found = root.GetTransform().Find(path);
  T* component = found != nullptr ? found->GetObject().GetComponent<T>() : nullptr;
  EXPECT_NE(component, nullptr) << "widget " << path;
  return component;
}

/// The widget at `path` below a form's root; nullptr (and a failure) when there is none.
inline Engine::Object* ObjectAt(const Engine::Object& root, std::string_view path) {
  Engine::Transform* found = root.GetTransform().Find(path);
  EXPECT_NE(found, nullptr) << "widget " << path;
  return found != nullptr ? &found->GetObject() : nullptr;
}

/// Calls `seen` with every event of type E delivered while it lives.
template <class E>
class EventProbe {
 public:
  explicit EventProbe(std::function<void(const E&)> seen = {}) : m_Seen(std::move(seen)) {
    Zavrin::GameEntry::Event().Subscribe(E::EventId, this, &EventProbe::On);
  }
  ~EventProbe() { Zavrin::GameEntry::Event().Unsubscribe(E::EventId, this, &EventProbe::On); }
  EventProbe(const EventProbe&) = delete;
  EventProbe& operator=(const EventProbe&) = delete;

  int Count() const { return m_Count; }

 private:
  void On(const void* /*sender*/, const Framework::GameEventArgs& e) {
    ++m_Count;
    if (m_Seen) m_Seen(static_cast<const E&>(e));
  }
  std::function<void(const E&)> m_Seen;
  int m_Count = 0;
};

/// Fires a queued event of type E filled by `fill`, sent by `sender`.
template <class E, class F>
void FireQueued(F&& fill, const void* sender = nullptr) {
  E* args = Zavrin::GameEntry::Event().Acquire<E>();
  fill(*args);
  Zavrin::GameEntry::Event().Fire(sender, args);
}

}  // namespace Testing
