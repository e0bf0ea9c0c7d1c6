/*
 * Turns queued open requests into live forms, stacks them in named groups, and recycles or
 * destroys them on close. A request waits in m_Requests until an Update completes it, taking a
 * form of the same asset from m_Pooled or building one from its layout, then pushing it onto its
 * group. Update next runs the form hooks and finally the closes asked for meanwhile, which
 * m_Walking had diverted into m_DeferredCloses. A closed form moves to m_Pooled, and m_Built
 * tracks pooled and open forms alike so that their back pointers can be cleared. Outcomes are
 * fired as events when an event pool was given.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/ui/Canvas.h"
#include "framework/base/AssetReader.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/ui/WidgetOperations.h"

// Index of this file:
// [SECTION] Groups
// [SECTION] Requests
// [SECTION] The frame
// [SECTION] Closing
// [SECTION] Lookups
// [SECTION] Instances

namespace Framework {

namespace {

/// The logic class a layout names at its top; empty when it names none.
std::string LogicClassOf(const Engine::TemplateAsset& layout) {
  // A missing or non-text entry gives an empty name, which BuildForm turns into a failed request.
  const auto it = layout.GetRoot().find("logic");
  if (it == layout.GetRoot().end() || !it->is_string()) return {};
  return it->get<std::string>();
}

}  // namespace

UIManager::UIManager(Engine::World& world, AssetReader& reader, EventPool* events)
    : m_World(world), m_Reader(reader), m_Events(events), m_Root(&world.CreateObject("UI Form Instances")) {
  m_Canvas = &m_Root->AddComponent<Engine::Canvas>();
  // Closed forms are parked under this inactive object, and new ones are built under it, so a form
  // stays inactive through OnInit until OpenForm moves it to a group.
  m_PoolRoot = &world.CreateObject("Closed UI Forms", m_Root);
  m_PoolRoot->SetActive(false);
}

UIManager::~UIManager() {
  // The world may outlive the manager: its forms must not call back into a dead manager.
  for (UIForm* form : m_Built) form->m_Manager = nullptr;
}

void UIManager::Shutdown() {
  CloseAllLoadingUIForms();
  // Each group from the top down, as the forms were stacked.
  const std::vector<UIForm*> forms = GetAllLoadedUIForms();
  // The list holds each group's forms bottom first, so walking it backwards closes the top form
  // first. Passing true for isShutdown skips the group refresh, so forms about to close get no
  // resume or reveal hooks from it.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->IsOpen()) CloseNow(**it, true, {});
  }
  m_DeferredCloses.clear();
  while (!m_Pooled.empty()) Release(*m_Pooled.front());
}

void UIManager::SetInstanceCapacity(std::size_t capacity) {
  // Takes effect at once: with three closed forms kept and a new capacity of 1, the two closed
  // longest ago are released. A capacity of 0 destroys a form as soon as it is closed.
  m_InstanceCapacity = capacity;
  TrimPool();
}

// [SECTION] Groups -----------------------------------------------------------------------

bool UIManager::AddUIGroup(std::string_view name, int depth) {
  if (name.empty()) {
    Log::Error("Can not add a UI group without a name.");
    return false;
  }
  // Requests find their group by name alone, so a second group under the same name could not be
  // told apart.
  if (HasUIGroup(name)) {
    Log::Error("UI group '{0}' already exists.", name);
    return false;
  }
  Engine::Object& root = m_World.CreateObject("UI Group - " + std::string(name), m_Root);
  m_Groups.Add(std::make_unique<UIGroup>(std::string(name), depth, root));
  return true;
}

UIGroup* UIManager::GetUIGroup(std::string_view name) const { return m_Groups.Find(name); }

std::vector<UIGroup*> UIManager::GetAllUIGroups() const { return m_Groups.All(); }

bool UIManager::SetUIGroupDepth(std::string_view name, int depth) {
  UIGroup* group = GetUIGroup(name);
  if (group == nullptr) {
    Log::Error("Can not set the depth of UI group '{0}': it does not exist.", name);
    return false;
  }
  group->SetDepth(depth);
  // The forms keep their places, but OnDepthChanged also carries the group's depth, so they have
  // to be told.
  group->Refresh();
  return true;
}

// [SECTION] Requests ---------------------------------------------------------------------

int UIManager::OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName,
                          bool pauseCoveredUIForm, std::any userData) {
  // Nothing is checked here: an unknown group or a broken layout shows up as a failure when the
  // request completes. A group added between the request and its completion is therefore found.
  OpenRequest request;
  request.serialId = m_NextSerialId++;
  request.assetName = std::string(uiFormAssetName);
  request.groupName = std::string(uiGroupName);
  request.pauseCoveredUIForm = pauseCoveredUIForm;
  // m_RealTime moves only at the start of Update, so a request made between two frames carries the
  // time of the last one. Requested at 10.0 and completed by an update with a realDt of 0.5, it
  // reports a Duration of 0.5.
  request.requestTime = m_RealTime;
  request.userData = std::move(userData);
  // The local request has been moved from, so the id is read from the stored one.
  return m_Requests.Push(std::move(request)).serialId;
}

void UIManager::CompleteDueRequests() {
  // Cancelled requests stay queued and are dropped here without an event.
  m_Requests.CompleteDue([this](OpenRequest& request) {
    if (request.cancelled) return;
    request.cancelled = true;  // no longer loading, whatever its hooks ask
    Complete(request);
  });
}

void UIManager::Complete(OpenRequest& request) {
  // Looked up before a form is taken or built, so a bad group name costs no instance.
  UIGroup* group = GetUIGroup(request.groupName);
  if (group == nullptr) {
    Fail(request, Text::Format("UI group '{0}' does not exist.", request.groupName));
    return;
  }
  // A reused form skips BuildForm and with it OnInit; the new user data reaches it through OnOpen.
  UIForm* form = TakePooled(request.assetName);
  if (form == nullptr) {
    std::string error;
    form = BuildForm(request, &error);
    if (form == nullptr) {
      Fail(request, std::move(error));
      return;
    }
  }
  OpenForm(*form, *group, request);
}

UIForm* UIManager::TakePooled(std::string_view assetName) {
  // Newest first: its object was in use most recently.
  for (auto it = m_Pooled.rbegin(); it != m_Pooled.rend(); ++it) {
    if ((*it)->GetUIFormAssetName() != assetName) continue;
    UIForm* form = *it;
    // A reverse iterator's base() points one element past the one it names, so stepping on by one
    // first makes base() point at the match itself.
    m_Pooled.erase(std::next(it).base());
    return form;
  }
  return nullptr;
}

UIForm* UIManager::BuildForm(const OpenRequest& request, std::string* error) {
  const std::string& asset = request.assetName;
  std::string readError;
  std::optional<std::string> text = m_Reader.ReadText(asset, &readError);
  if (!text) {
    *error = Text::Format("can not read it: {0}", readError);
    return nullptr;
  }
  // The logic class is checked before anything is built, so a bad one leaves nothing behind.
  Engine::TemplateAsset::ParseResult layout = Engine::TemplateAsset::Parse(asset, *text);
  if (!layout.asset) {
    *error = layout.error;
    return nullptr;
  }
  const std::string logicName = LogicClassOf(*layout.asset);
  if (logicName.empty()) {
    *error = "its layout names no logic class (a \"logic\" text at its top).";
    return nullptr;
  }
  const LogicRegistry::Factory* factory = m_Logics.Find(logicName);
  if (factory == nullptr) {
    *error = Text::Format("logic class '{0}' is not registered.", logicName);
    return nullptr;
  }
  if (!m_Instantiator) {
    *error = "no template instantiator is set.";
    return nullptr;
  }
  std::string buildError;
  // The instantiator builds under the inactive pool root, but the form is not in m_Pooled, so
  // TakePooled can't hand it out before it is opened.
  Engine::Object* root = m_Instantiator(asset, *text, *m_PoolRoot, &buildError);
  if (root == nullptr) {
    *error = buildError.empty() ? std::string("its layout could not be built.") : buildError;
    return nullptr;
  }
  UIForm& form = root->AddComponent<UIForm>();
  form.m_Manager = this;
  form.m_AssetName = asset;
  form.m_LogicTypeName = logicName;
  form.m_SerialId = request.serialId;
  UIFormLogic& logic = (*factory)(*root);
  // Both links must be set before OnInit, where the logic may already call GetUIForm or
  // GetSerialId.
  logic.m_Form = &form;
  form.m_Logic = &logic;
  m_Built.push_back(&form);
  logic.OnInit(request.userData);
  // Has to follow OnInit, since the logic may register there the operations that the layout's
  // widgets name.
  BindWidgetOperations(logic, asset);
  return &form;
}

void UIManager::OpenForm(UIForm& form, UIGroup& group, const OpenRequest& request) {
  // A reused form still carries the id and pause flag of its last open. Both are replaced before
  // it joins the group, where lookups go by serial id and Refresh may pause the forms below.
  form.m_SerialId = request.serialId;
  form.m_PauseCoveredUIForm = request.pauseCoveredUIForm;
  Engine::Object& object = form.GetObject();
  object.GetTransform().SetParent(&group.GetRoot().GetTransform(), false);
  object.SetActive(true);
  group.Push(form);
  form.m_Logic->OnOpen(request.userData);
  // Runs after OnOpen, so the opened form gets its first depth change after its open hook, and the
  // forms below are covered or paused once the new one is open.
  group.Refresh();
  if (m_Events == nullptr) return;
  auto* args = m_Events->Acquire<OpenUIFormSuccessEventArgs>();
  args->UIForm = &form;
  args->Duration = static_cast<float>(m_RealTime - request.requestTime);
  // Copied, not moved as in Fail, because the request is const here.
  args->UserData = request.userData;
  m_Events->FireNow(this, args);
}

void UIManager::Fail(OpenRequest& request, std::string message) {
  // The same full text goes to the log and the event. Without an event pool, the log is the sole
  // report.
  message = Text::Format("Can not open UI form '{0}': {1}", request.assetName, message);
  Log::Error("{0}", message);
  if (m_Events == nullptr) return;
  auto* args = m_Events->Acquire<OpenUIFormFailureEventArgs>();
  args->SerialId = request.serialId;
  args->UIFormAssetName = request.assetName;
  args->UIGroupName = request.groupName;
  args->PauseCoveredUIForm = request.pauseCoveredUIForm;
  args->ErrorMessage = std::move(message);
  args->UserData = std::move(request.userData);
  m_Events->FireNow(this, args);
}

const UIManager::OpenRequest* UIManager::FindLoading(int serialId) const {
  return m_Requests.FindPending(
      [serialId](const OpenRequest& request) { return request.serialId == serialId && !request.cancelled; });
}

// [SECTION] The frame --------------------------------------------------------------------

void UIManager::Update(float dt, float realDt) {
  m_RealTime += realDt;
  // While this is set, CloseUIForm queues closes of open forms. Closing inside a hook could let
  // TrimPool destroy the very form whose hook is running.
  m_Walking = true;
  CompleteDueRequests();
  UpdateForms(dt, realDt);
  m_Walking = false;
  // A close hook may ask for more closes; with the walk over, those run at once.
  for (std::size_t i = 0; i < m_DeferredCloses.size(); ++i) {
    DeferredClose close = std::move(m_DeferredCloses[i]);
    // Looked up again by id, because the form may have gone since the close was queued. If two
    // hooks closed form 7 in the same frame, the first entry closes it and the second finds
    // nothing.
    if (UIForm* form = GetUIForm(close.serialId)) CloseNow(*form, false, close.userData);
  }
  m_DeferredCloses.clear();
}

void UIManager::UpdateForms(float dt, float realDt) {
  // Hooks may add groups, refocus forms or open more; walk copies and skip what moved away.
  for (std::size_t g = 0; g < m_Groups.Count(); ++g) {
    UIGroup* group = &m_Groups[g];
    // The copy goes to the end of a list kept between frames and is walked by index, so a
    // frame allocates nothing and a hook that updates the forms again appends its own copy.
    const std::vector<UIForm*>& forms = group->GetAllUIForms();
    const std::size_t first = m_WalkedForms.size();
    m_WalkedForms.insert(m_WalkedForms.end(), forms.begin(), forms.end());
    // Walks this call's part of the list from the top form down. With first at 2 and five entries,
    // i takes 4, 3 and 2; the entries below first belong to an outer walk.
    for (std::size_t i = m_WalkedForms.size(); i-- > first;) {
      UIForm& form = *m_WalkedForms[i];
      // An earlier hook in this walk may have paused the form or moved it out of the group since
      // the copy was made.
      if (form.m_Group != group || form.m_Paused) continue;
      form.m_Logic->OnUpdate(dt, realDt);
    }
    // Drops just this call's copy and keeps the capacity for the next frame.
    m_WalkedForms.resize(first);
  }
}

// [SECTION] Closing ----------------------------------------------------------------------

void UIManager::CloseUIForm(int serialId, const std::any& userData) {
  if (OpenRequest* loading = m_Requests.FindPending([serialId](const OpenRequest& request) {
        return request.serialId == serialId && !request.cancelled;
      })) {
    // The request is flagged and not removed; CompleteDueRequests skips it later. No form exists
    // to close, so userData goes unused.
    loading->cancelled = true;
    return;
  }
  UIForm* form = GetUIForm(serialId);
  if (form == nullptr) {
    Log::Error("Can not close UI form '{0}': it is neither open nor loading.", serialId);
    return;
  }
  if (m_Walking) {
    // The form stays open, and out of the pool, until the end of this update. A request for the
    // same asset completing meanwhile can't reuse it.
    m_DeferredCloses.push_back(DeferredClose{serialId, userData});
    return;
  }
  CloseNow(*form, false, userData);
}

void UIManager::CloseUIForm(UIForm& uiForm, const std::any& userData) {
  if (!uiForm.IsOpen()) {
    Log::Error("Can not close UI form '{0}' ('{1}'): it is not open.", uiForm.GetSerialId(),
               uiForm.GetUIFormAssetName());
    return;
  }
  CloseUIForm(uiForm.GetSerialId(), userData);
}

void UIManager::CloseAllLoadedUIForms(const std::any& userData) {
  for (UIForm* form : GetAllLoadedUIForms()) {
    if (form->IsOpen()) CloseUIForm(form->GetSerialId(), userData);
  }
}

void UIManager::CloseAllLoadingUIForms() {
  m_Requests.ForEachPending([](OpenRequest& request) { request.cancelled = true; });
}

void UIManager::CloseUIForms(std::string_view uiFormAssetName, const std::any& userData) {
  // Requests are cancelled before the forms close, so one that a close hook makes for the same
  // asset is not caught by this sweep.
  m_Requests.ForEachPending([uiFormAssetName](OpenRequest& request) {
    if (request.assetName == uiFormAssetName) request.cancelled = true;
  });
  for (UIForm* form : GetUIForms(uiFormAssetName)) {
    if (form->IsOpen()) CloseUIForm(form->GetSerialId(), userData);
  }
}

void UIManager::CloseNow(UIForm& form, bool isShutdown, const std::any& userData) {
  // Taken first, because a closed form has no group and the refresh below still needs it.
  UIGroup& group = *form.m_Group;
  group.Remove(form);
  // The form has left its group but is still active here; it is deactivated and parked once the
  // hook returns.
  form.m_Logic->OnClose(isShutdown, userData);
  Engine::Object& object = form.GetObject();
  object.SetActive(false);
  object.GetTransform().SetParent(&m_PoolRoot->GetTransform(), false);
  m_Pooled.push_back(&form);
  if (!isShutdown) group.Refresh();
  // Comes last because it may release this very form, as it does with a capacity of 0. Callers
  // must not use the form after CloseNow.
  TrimPool();
}

void UIManager::RefocusUIForm(UIForm& uiForm, const std::any& userData) {
  if (!uiForm.IsOpen()) {
    Log::Error("Can not refocus UI form '{0}' ('{1}'): it is not open.", uiForm.GetSerialId(),
               uiForm.GetUIFormAssetName());
    return;
  }
  uiForm.m_Group->MoveToTop(uiForm);
  // Depth, cover and pause changes are delivered before OnRefocus, so that hook sees the form in
  // its new place.
  uiForm.m_Group->Refresh();
  uiForm.m_Logic->OnRefocus(userData);
}

// [SECTION] Lookups ----------------------------------------------------------------------

UIForm* UIManager::GetUIForm(int serialId) const {
  for (const auto& group : m_Groups) {
    if (UIForm* form = group->GetUIForm(serialId)) return form;
  }
  return nullptr;
}

UIForm* UIManager::GetUIForm(std::string_view uiFormAssetName) const {
  for (const auto& group : m_Groups) {
    if (UIForm* form = group->GetUIForm(uiFormAssetName)) return form;
  }
  return nullptr;
}

std::vector<UIForm*> UIManager::GetUIForms(std::string_view uiFormAssetName) const {
  std::vector<UIForm*> found;
  for (const auto& group : m_Groups) {
    for (UIForm* form : group->GetUIForms(uiFormAssetName)) found.push_back(form);
  }
  return found;
}

std::vector<UIForm*> UIManager::GetAllLoadedUIForms() const {
  std::vector<UIForm*> found;
  for (const auto& group : m_Groups) {
    // Groups in stored order, each bottom first; Shutdown relies on this to close from the top
    // down by reversing the list.
    found.insert(found.end(), group->GetAllUIForms().begin(), group->GetAllUIForms().end());
  }
  return found;
}

UIForm* UIManager::GetTopOpenUIFormOfLogic(std::string_view logicTypeName) const {
  UIForm* found = nullptr;
  for (const auto& group : m_Groups) {
    for (UIForm* form : group->GetAllUIForms()) {
      // The last match wins: the topmost in the last group that holds one. If one group has
      // matches A below B and a later group has C, the result is C. GetUIForm by asset name
      // instead stops at the first group with a match.
      if (form->IsOpen() && form->GetLogicTypeName() == logicTypeName) found = form;
    }
  }
  return found;
}

bool UIManager::IsLoadingUIForm(int serialId) const { return FindLoading(serialId) != nullptr; }

bool UIManager::IsLoadingUIForm(std::string_view uiFormAssetName) const {
  return m_Requests.FindPending([uiFormAssetName](const OpenRequest& request) {
    return !request.cancelled && request.assetName == uiFormAssetName;
  }) != nullptr;
}

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
  std::vector<int> ids;
  m_Requests.ForEachPending([&ids](const OpenRequest& request) {
    // Cancelled requests may still be queued, so they are filtered out here.
    if (!request.cancelled) ids.push_back(request.serialId);
  });
  return ids;
}

// [SECTION] Instances --------------------------------------------------------------------

void UIManager::TrimPool() {
  while (m_Pooled.size() > m_InstanceCapacity) Release(*m_Pooled.front());
}

void UIManager::Release(UIForm& form) {
  std::erase(m_Pooled, &form);
  std::erase(m_Built, &form);
  // Cleared before Destroy, so that OnDestroy does not report this as a destruction outside the
  // manager.
  form.m_Manager = nullptr;
  m_World.Destroy(form.GetObject());
}

// Reached from UIForm::OnDestroy while the form still has its manager. Release clears that pointer
// first, so its own destructions don't arrive here. The form may be open or pooled, hence the
// clean-up of both the group and the lists.
void UIManager::OnFormDestroyed(UIForm& form) {
  Log::Warning("UI form '{0}' ('{1}') was destroyed outside the UI manager.", form.GetSerialId(),
               form.GetUIFormAssetName());
  form.m_Manager = nullptr;
  // No refresh of the group: the world may be tearing down the forms around it as well.
  if (UIGroup* group = form.m_Group) group->Remove(form);
  std::erase(m_Pooled, &form);
  std::erase(m_Built, &form);
}

}  // namespace Framework
