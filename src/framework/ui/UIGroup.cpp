/*
 * Keeps one group's forms in a bottom-to-top list and turns that order into the depth, pause and
 * cover hooks their logics receive. Push, Remove and MoveToTop only edit the list and the state
 * kept in the form; they run no hook. Refresh then walks the stack from the top, compares it with
 * that state and reports the differences, so it has to follow a change that the forms should hear
 * about.
 */
#include "framework/ui/UIGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"

namespace Framework {

namespace {
Engine::Canvas& GroupCanvas(Engine::Object& root) {
  auto* canvas = root.GetComponent<Engine::Canvas>();
  if (canvas == nullptr) canvas = &root.AddComponent<Engine::Canvas>();
  canvas->SetOverrideSorting(true);
  return *canvas;
}
}  // namespace

UIGroup::UIGroup(std::string name, int depth, Engine::Object& root)
    : m_Name(std::move(name)), m_Depth(depth), m_Root(&root), m_Canvas(&GroupCanvas(root)) {
  if (auto* rect = root.GetComponent<Engine::RectTransform>()) rect->StretchOverParent();
  SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
  m_Depth = depth;
  m_Canvas->SetSortingOrder(depth * SortingOrderPerDepth);
}

UIForm* UIGroup::GetUIForm(int serialId) const {
  for (UIForm* form : m_Forms) {
    if (form->GetSerialId() == serialId) return form;
  }
  return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view assetName) const {
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it) {
    if ((*it)->GetUIFormAssetName() == assetName) return *it;
  }
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetUIForms(std::string_view assetName) const {
  std::vector<UIForm*> found;
  for (UIForm* form : m_Forms) {
    if (form->GetUIFormAssetName() == assetName) found.push_back(form);
  }
  return found;
}

void UIGroup::Push(UIForm& form) {
  form.m_Group = this;
  form.m_Paused = false;
  form.m_Covered = false;
  // Depths within a group start at 1, so a told depth of 0 matches no real one. The next Refresh
  // therefore reports the depth even to a reused form that lands where it was before.
  form.m_ToldGroupDepth = 0;
  form.m_ToldDepth = 0;
  m_Forms.push_back(&form);
}

void UIGroup::Remove(UIForm& form) {
  std::erase(m_Forms, &form);
  form.m_Group = nullptr;
  form.m_DepthInGroup = 0;
  form.m_Paused = false;
  form.m_Covered = false;
}

void UIGroup::MoveToTop(UIForm& form) {
  std::erase(m_Forms, &form);
  m_Forms.push_back(&form);
}

void UIGroup::Refresh() {
  // A hook may open or close forms of this group; walk a copy and skip the ones gone.
  std::vector<UIForm*> forms = m_Forms;
  // With A, B, C bottom first and only B pausing what it covers, C ends revealed, B covered but
  // running, and A covered and paused.
  bool pause = false;
  bool cover = false;
  int depth = static_cast<int>(forms.size());
  for (auto it = forms.rbegin(); it != forms.rend(); ++it, --depth) {
    UIForm& form = **it;
    if (form.m_Group != this) continue;
    form.m_DepthInGroup = depth;
    // The told values, like the flags below, are stored before the hook runs, so a Refresh nested
    // inside the hook does not repeat the call.
    if (form.m_ToldGroupDepth != m_Depth || form.m_ToldDepth != depth) {
      form.m_ToldGroupDepth = m_Depth;
      form.m_ToldDepth = depth;
      form.m_Logic->OnDepthChanged(m_Depth, depth);
    }
    if (pause) {
      if (!form.m_Covered) {
        form.m_Covered = true;
        form.m_Logic->OnCover();
      }
      if (!form.m_Paused) {
        form.m_Paused = true;
        form.m_Logic->OnPause();
      }
      continue;
    }
    if (form.m_Paused) {
      form.m_Paused = false;
      form.m_Logic->OnResume();
    }
    if (form.m_PauseCoveredUIForm) pause = true;
    if (cover) {
      if (!form.m_Covered) {
        form.m_Covered = true;
        form.m_Logic->OnCover();
      }
    } else {
      if (form.m_Covered) {
        form.m_Covered = false;
        form.m_Logic->OnReveal();
      }
      cover = true;
    }
  }
}

}  // namespace Framework
