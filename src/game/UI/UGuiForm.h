#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIFormLogic.h"

namespace Engine {
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace Zavrin {

/// Base of every form of the game: the form fades in when it opens or resumes and out when it
/// closes, and its canvases sort above the forms below it. A form sorts at
/// 10000 × group depth + 100 × its depth in the group + the order its layout gives its root
/// canvas, and the nested canvases of its layout keep their offsets relative to it.
class UGuiForm : public Framework::UIFormLogic {
 public:
  /// Sorting steps per depth inside a group.
  static constexpr int DepthFactor = 100;
  /// Seconds of game time a fade takes.
  static constexpr float FadeTime = 0.3f;

  std::string_view TypeName() const override { return "UGuiForm"; }

  /// The current sorting order of the form's own canvas.
  int Depth() const;
  /// The sorting order the layout gave the form's canvas, read once at init.
  int OriginalDepth() const { return m_OriginalDepth; }
  Engine::Canvas* CachedCanvas() const { return m_CachedCanvas; }
  Engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

  /// Close(false).
  void Close() { Close(false); }
  /// Stops the form's routines, then closes it at once (ignoreFade) or after a fade out. A
  /// form whose object is inactive (a paused one) is not faded and stays open.
  void Close(bool ignoreFade);

  /// True for as long as this form stays open (it may be closed and even destroyed meanwhile):
  /// a rewarded video asked for by the form pays only while this holds.
  std::function<bool()> WhileOpen() const;

  /// Plays the UI sound of that DRUISound id.
  static void PlayUISound(int uiSoundId);

  /// Keeps the font every form's texts may use (a font asset name); an empty one is refused
  /// with an error and the stored font stays.
  static void SetMainFont(std::string_view mainFont);
  static const std::string& MainFont();

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

  /// The close routine: fades the alpha from where it is to 0 over `duration`, then closes.
  Engine::Routine CloseCo(float duration);

  /// A descendant of the form's root by path ("StartButton/Text"), inactive ones included;
  /// nullptr, with an error naming the form and the path, when the layout has none.
  Engine::Object* FindWidget(std::string_view path) const;
  /// The component T (named `typeName` in the error) on the widget at `path`; nullptr, with
  /// an error, when either is missing.
  template <class T>
  T* FindWidgetComponent(std::string_view path, std::string_view typeName) const {
    Engine::Object* widget = FindWidget(path);
    if (widget == nullptr) return nullptr;
    T* component = widget->GetComponent<T>();
    if (component == nullptr) ReportMissingComponent(path, typeName);
    return component;
  }

 private:
  void ReportMissingComponent(std::string_view path, std::string_view type) const;
  void StartFadeIn();

  Engine::Canvas* m_CachedCanvas = nullptr;
  Engine::CanvasGroup* m_CanvasGroup = nullptr;
  int m_OriginalDepth = 0;
};

}  // namespace Zavrin
