#pragma once

#include "framework/event/Reference.h"
#include "framework/event/TypeSequence.h"

namespace Framework {

class GameEventArgs;

/// The id of event type T: distinct for every type (framework and game alike), fixed for the
/// run, never 0.
template <class T>
int EventIdOf() {
  return TypeSequence<GameEventArgs>::Of<T>() + 1;
}

/// A pooled event record. Senders acquire one from the event pool, fill it and fire it; the
/// pool releases it after delivery, so a handler reads it only during its call.
class GameEventArgs : public Reference {
 public:
  /// The id of the record's type, the one handlers subscribe with.
  virtual int Id() const = 0;
};

/// Base of a concrete event type: gives it its static EventId and the matching Id().
///   class PlayerHpChangeEventArgs : public Framework::GameEventArgsOf<PlayerHpChangeEventArgs> {...};
///   events.Subscribe(PlayerHpChangeEventArgs::EventId, this, &GameForm::OnPlayerHpChanged);
template <class Derived>
class GameEventArgsOf : public GameEventArgs {
 public:
  static inline const int EventId = EventIdOf<Derived>();
  int Id() const override { return EventId; }
};

}  // namespace Framework
