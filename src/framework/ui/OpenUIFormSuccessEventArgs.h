#pragma once

#include <any>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class UIForm;

/// A form opened: its open hook has run. Fired at once (FireNow) by the UI manager while the
/// form is open, so the form a handler reads is alive; a handler keeps only what it copies.
class OpenUIFormSuccessEventArgs final : public GameEventArgsOf<OpenUIFormSuccessEventArgs> {
 public:
  Framework::UIForm* UIForm = nullptr;  // open in its group while the handlers run
  float Duration = 0.0f;                // real seconds from the request to the open
  std::any UserData;                    // the open request's

  void Clear() override {
    UIForm = nullptr;
    UserData.reset();
  }
};

}  // namespace Framework
