#include "game/UI/UGuiForm.h"

#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "framework/ui/UIForm.h"
#include "game/Base/GameEntry.h"
#include "game/Sound/SoundExtension.h"
#include "game/UI/FormTexts.h"
#include "game/UI/UGuiGroupHelper.h"
#include "game/UI/UIExtension.h"

namespace Zavrin {

namespace {

// One font name shared by all forms; it is empty until SetMainFont accepts one.
std::string s_MainFont;

template <class T>
T& GetOrAdd(Engine::Object& object) {
  // A component that the layout already has is kept with its settings; OnInit relies on this when
  // it reads the canvas's sorting order.
  if (T* existing = object.GetComponent<T>()) return *existing;
  return object.AddComponent<T>();
}

}  // namespace

int UGuiForm::Depth() const { return m_CachedCanvas != nullptr ? m_CachedCanvas->GetSortingOrder() : 0; }

void UGuiForm::OnInit(const std::any& userData) {
  UIFormLogic::OnInit(userData);
  Engine::Object& root = GetObject();
  m_CachedCanvas = &GetOrAdd<Engine::Canvas>(root);
  m_CachedCanvas->SetOverrideSorting(true);
  m_OriginalDepth = m_CachedCanvas->GetSortingOrder();
  m_CanvasGroup = &GetOrAdd<Engine::CanvasGroup>(root);
  GetOrAdd<Engine::RectTransform>(root).StretchOverParent();
  GetOrAdd<Engine::GraphicRaycaster>(root);
}

void UGuiForm::OnOpen(const std::any& userData) {
  UIFormLogic::OnOpen(userData);
  // A form kept from an earlier open may have been built in another language.
  FormTexts::Localize(GetObject());
  StartFadeIn();
}

void UGuiForm::OnResume() {
  UIFormLogic::OnResume();
  if (m_CanvasGroup == nullptr) {
    // Only a form whose init never ran gets here; the framework's resume has shown it.
    Framework::Log::Warning("无法恢复UI，{0}", "the form has no canvas group.");
    return;
  }
  m_CanvasGroup->SetAlpha(0.0f);
  StopAllRoutines();
  // Unlike StartFadeIn, this checks first that the object is active and starts no fade on an
  // inactive one.
  if (GetObject().IsActiveInHierarchy())
    StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, 1.0f, FadeTime));
}

void UGuiForm::StartFadeIn() {
  m_CanvasGroup->SetAlpha(0.0f);
  StopAllRoutines();
  StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, 1.0f, FadeTime));
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  // Has to be read before the loop below changes the root canvas's order.
  const int oldDepth = Depth();
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  // With an original order of 5, group depth 1 and form depth 2, the first change adds 10200 - 5 +
  // 5 = 10200, so the root sorts at 10205 and a nested canvas at 7 moves to 10207. Going to form
  // depth 3 then adds 10300 - 10205 + 5 = 100. Subtracting the old depth keeps repeated changes
  // from piling up.
  const int deltaDepth =
      UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
  for (Engine::Canvas* canvas : GetObject().GetComponentsInChildren<Engine::Canvas>(true)) {
    canvas->SetSortingOrder(canvas->GetSortingOrder() + deltaDepth);
  }
}

void UGuiForm::Close(bool ignoreFade) {
  // This also ends a fade out already under way, so a second Close(false) starts a new fade from
  // the alpha reached so far, and Close(true) cuts the fade short.
  StopAllRoutines();
  if (ignoreFade) {
    UIExtension::CloseUIForm(GameEntry::UI(), *this);
  } else if (GetObject().IsActiveInHierarchy()) {
    StartRoutine(CloseCo(FadeTime));
  }
}

Engine::Routine UGuiForm::CloseCo(float duration) {
  co_await UIExtension::FadeToAlpha(*m_CanvasGroup, 0.0f, duration);
  // The close deactivates the form, which ends this routine once it returns here.
  UIExtension::CloseUIForm(GameEntry::UI(), *this);
}

std::function<bool()> UGuiForm::WhileOpen() const {
  // The serial id names this open only: a reused form opens again under a new one.
  return [form = Engine::ComponentRef<const UGuiForm>(this), serialId = GetSerialId()] {
    const UGuiForm* open = form.Get();
    return open != nullptr && open->IsAvailable() && open->GetSerialId() == serialId;
  };
}

void UGuiForm::PlayUISound(int uiSoundId) { SoundExtension::PlayUISound(GameEntry::Sound(), uiSoundId); }

void UGuiForm::SetMainFont(std::string_view mainFont) {
  if (mainFont.empty()) {
    Framework::Log::Error("Main font is invalid.");
    return;
  }
  s_MainFont = std::string(mainFont);
  // Before the game entry is ready only the name is kept, since the probe below needs its world.
  if (!GameEntry::IsReady()) return;
  // A text that names the font makes a front end that draws texts load it now, not on the
  // first form that shows one.
  Engine::World& world = GameEntry::World();
  Engine::Object& probe = world.CreateObject("Main Font");
  probe.AddComponent<Engine::Text>().SetFont(s_MainFont);
  world.Destroy(probe);
}

const std::string& UGuiForm::MainFont() { return s_MainFont; }

Engine::Object* UGuiForm::FindWidget(std::string_view path) const {
  Engine::Transform* found = GetObject().GetTransform().Find(path);
  if (found == nullptr) {
    Framework::Log::Error("UI form '{0}': its layout has no widget '{1}'.", GetUIFormAssetName(), path);
    return nullptr;
  }
  return &found->GetObject();
}

void UGuiForm::ReportMissingComponent(std::string_view path, std::string_view type) const {
  Framework::Log::Error("UI form '{0}': widget '{1}' has no {2}.", GetUIFormAssetName(), path, type);
}

}  // namespace Zavrin
