#pragma once

#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class Entity;

/// An entity was shown: its show hook has run. Fired at once (FireNow) by the entity manager
/// while the entity is shown, so the entity a handler reads is alive; a handler keeps only what
/// it copies.
class ShowEntitySuccessEventArgs final : public GameEventArgsOf<ShowEntitySuccessEventArgs> {
 public:
  Framework::Entity* Entity = nullptr;  // shown while the handlers run
  std::string EntityLogicTypeName;      // the name the logic class was registered under ("Player")
  float Duration = 0.0f;                // real seconds from the request to the show
  std::any UserData;                    // the show request's

  void Clear() override {
    Entity = nullptr;
    UserData.reset();
  }
};

}  // namespace Framework
