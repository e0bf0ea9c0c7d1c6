#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Behaviour.h"

namespace Engine {
class Object;
}

namespace Framework {

class UIForm;

/// The game's code of one form: a behaviour on the form's root, added once when the form is
/// first built and kept while a closed form waits for reuse. The UI manager calls the hooks.
/// The base pause hides the form and the base resume shows it again; every other base hook
/// does nothing, so overrides may call them or not. Routines stop when the form is closed.
class UIFormLogic : public Engine::Behaviour {
 public:
  /// A named operation. `sender` is the widget's object when a layout widget calls it (the
  /// button clicked, the toggle switched), nullptr when code or a script calls it by name.
  using Operation = std::function<void(Engine::Object* sender)>;
  std::string_view TypeName() const override { return "UIFormLogic"; }

  /// The manager's record of this form (always set before OnInit).
  UIForm& GetUIForm() const { return *m_Form; }
  int GetSerialId() const;
  const std::string& GetUIFormAssetName() const;
  /// The form's object is active.
  bool IsVisible() const;
  void SetVisible(bool visible);
  /// Open in a group (and not closed since).
  bool IsAvailable() const;

  // Operations -----------------------------------------------------------------------------
  /// Makes `operation` callable by name: layout widgets name the operation they call
  /// ("onClick": "OnStartGameBtnClick"), and scripts call it through CallOperation. Register
  /// in the constructor or OnInit: widgets are bound right after OnInit. A second
  /// registration under a name replaces the first.
  void RegisterOperation(std::string name, Operation operation);
  /// The same for an operation that does not need to know who called it.
  void RegisterOperation(std::string name, std::function<void()> operation);
  bool HasOperation(std::string_view name) const;
  /// Runs the named operation; false (nothing run) when there is none.
  bool CallOperation(std::string_view name, Engine::Object* sender = nullptr);
  /// Told of every operation that CallOperation finds, before it runs; one for the whole
  /// program (a run's recorder), none when empty.
  using OperationObserver =
      std::function<void(const UIFormLogic& logic, std::string_view name, Engine::Object* sender)>;
  static void SetOperationObserver(OperationObserver observer);

  // Hooks ----------------------------------------------------------------------------------
  /// Once per instance, before its first open; the form is still inactive.
  virtual void OnInit(const std::any& /*userData*/) {}
  /// Each open; the form is already active.
  virtual void OnOpen(const std::any& /*userData*/) {}
  /// Each close; the form is deactivated right after. isShutdown: the manager is closing.
  virtual void OnClose(bool /*isShutdown*/, const std::any& /*userData*/) {}
  /// A form above it that pauses covered forms was opened.
  virtual void OnPause() { SetVisible(false); }
  /// The form that paused it closed or went below it.
  virtual void OnResume() { SetVisible(true); }
  /// Another form now lies above this one in its group.
  virtual void OnCover() {}
  /// No form lies above this one any more.
  virtual void OnReveal() {}
  /// The form was brought back to the top of its group.
  virtual void OnRefocus(const std::any& /*userData*/) {}
  /// Every framework update while open and not paused. dt: game seconds; realDt: real seconds.
  virtual void OnUpdate(float /*dt*/, float /*realDt*/) {}
  /// The form's place changed: the depth of its group and its depth inside the group (1 is
  /// the bottom form).
  virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

 private:
  friend class UIManager;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  UIForm* m_Form = nullptr;
  std::unordered_map<std::string, Operation, Hash, std::equal_to<>> m_Operations;
};

}  // namespace Framework
