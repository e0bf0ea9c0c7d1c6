#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Game/GameBase.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/support/GameTestHost.h"
#include "game/support/ScriptedNativeLayer.h"

namespace Zavrin::Testing {

/// The shipped game data and forms, the ad bridge over a scripted native layer, and the main
/// procedure entered as the current procedure (no scene is loaded: the spawn areas fall back).
class ProcedureMainTestBed {
 public:
  /// `beforeEnter` runs once the data is loaded, just before the procedure is entered.
  explicit ProcedureMainTestBed(const std::function<void()>& beforeEnter = {}) {
    EXPECT_TRUE(game.LoadGameData());
    GameEntry::DataNode().SetData("GameMode", 1);
    GameEntry::Ad().SetNativeLayer(native);
    GameEntry::Ad().Init();
    Framework::ProcedureManager& procedures = GameEntry::Procedure();
    EXPECT_TRUE(procedures.Initialize<ProcedureMain>());
    if (beforeEnter) beforeEnter();
    EXPECT_TRUE(procedures.StartProcedure());
    main = procedures.GetProcedure<ProcedureMain>();
  }

  void Step(int frames = 1) { game.Step(frames); }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  /// The open form whose layout names this logic, or nullptr.
  Framework::UIFormLogic* Form(std::string_view logicName) const {
    for (Framework::UIForm* form : GameEntry::UI().GetAllLoadedUIForms()) {
      if (form->GetLogicTypeName() == logicName) return &form->GetLogic();
    }
    return nullptr;
  }
  int FormCount(std::string_view logicName) const {
    int count = 0;
    for (Framework::UIForm* form : GameEntry::UI().GetAllLoadedUIForms()) {
      count += form->GetLogicTypeName() == logicName ? 1 : 0;
    }
    return count;
  }
  bool Call(std::string_view logicName, std::string_view operation) const {
    Framework::UIFormLogic* form = Form(logicName);
    return form != nullptr && form->CallOperation(operation);
  }
  /// The text of a form's widget at `path`, "" when there is none.
  std::string WidgetText(std::string_view logicName, std::string_view path) const {
    Framework::UIFormLogic* form = Form(logicName);
    if (form == nullptr) return {};
    Engine::Transform* widget = form->GetObject().GetTransform().Find(path);
    const Engine::Text* text = widget != nullptr ? widget->GetObject().GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
  }

  /// The game mode's player id: a new game has a new one.
  int GameId() const { return main->CurrentGame() != nullptr ? main->CurrentGame()->PlayerEntityId() : 0; }
  std::string Procedure() const {
    Framework::ProcedureBase* current = GameEntry::Procedure().CurrentProcedure();
    return current != nullptr ? current->Name() : std::string();
  }

  template <class T>
  void FireNow() {
    GameEntry::Event().FireNow(nullptr, GameEntry::Event().Acquire<T>());
  }
  template <class T>
  void Fire() {
    GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<T>());
  }

  ::Testing::GameTestHost game;
  Framework::TestLogSink log;
  std::shared_ptr<::Testing::ScriptedNativeLayer> native = std::make_shared<::Testing::ScriptedNativeLayer>();
  ProcedureMain* main = nullptr;
};

}  // namespace Zavrin::Testing
