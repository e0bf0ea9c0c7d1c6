#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/base/AssetReader.h"
#include "framework/log/Log.h"

namespace Framework {

UIManager::UIManager(Engine::World& world, AssetReader& reader)
    : m_World(world), m_Reader(reader), m_Root(&world.CreateObject("UI Form Instances")) {
  m_PoolRoot = &world.CreateObject("Closed UI Forms", m_Root);
  m_PoolRoot->SetActive(false);
}

UIManager::~UIManager() {
  // The world may outlive the manager: its forms must not call back into a dead manager.
  for (UIForm* form : m_Built) form->m_Manager = nullptr;
}

void UIManager::Shutdown() {
  CloseAllLoadingUIForms();
  for (UIForm* form : GetAllLoadedUIForms()) {
    if (form->IsOpen()) CloseNow(*form, true, {});
  }
  m_DeferredCloses.clear();
  while (!m_Pooled.empty()) Release(*m_Pooled.front());
}

void UIManager::SetInstanceCapacity(std::size_t capacity) {
  m_InstanceCapacity = capacity;
  TrimPool();
}

// Groups ---------------------------------------------------------------------------------

bool UIManager::AddUIGroup(std::string_view name, int depth) {
  if (HasUIGroup(name)) {
    Log::Error("UI group '{0}' already exists.", name);
    return false;
  }
  Engine::Object& root = m_World.CreateObject("UI Group - " + std::string(name), m_Root);
  m_Groups.push_back(std::make_unique<UIGroup>(std::string(name), depth, root));
  return true;
}

UIGroup* UIManager::GetUIGroup(std::string_view name) const {
  for (const auto& group : m_Groups) {
    if (group->GetName() == name) return group.get();
  }
  return nullptr;
}

// Requests -------------------------------------------------------------------------------

int UIManager::OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName, bool pauseCoveredUIForm,
                          std::any userData) {
  OpenRequest request;
  request.serialId = m_NextSerialId++;
  request.assetName = std::string(uiFormAssetName);
  request.groupName = std::string(uiGroupName);
  request.pauseCoveredUIForm = pauseCoveredUIForm;
  request.requestTime = m_RealTime;
  request.userData = std::move(userData);
  m_Requests.push_back(std::move(request));
  return m_Requests.back().serialId;
}

void UIManager::CompleteDueRequests() {
  // Only what was requested before this update: an open asked for by an open hook or a
  // success handler completes a frame later, like every other.
  m_Due.swap(m_Requests);
  for (OpenRequest& request : m_Due) {
    if (!request.cancelled) Complete(request);
  }
  m_Due.clear();
}

void UIManager::Complete(OpenRequest& request) {
  UIGroup* group = GetUIGroup(request.groupName);
  if (group == nullptr) {
    Fail(request, Text::Format("UI group '{0}' does not exist.", request.groupName));
    return;
  }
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
    m_Pooled.erase(std::next(it).base());
    return form;
  }
  return nullptr;
}

UIForm* UIManager::BuildForm(const OpenRequest& request, std::string* error) {
  const std::string& asset = request.assetName;
  if (!m_Instantiator) {
    *error = Text::Format("Can not build UI form asset '{0}': no template instantiator is set.", asset);
    return nullptr;
  }
  std::string readError;
  std::optional<std::string> text = m_Reader.ReadText(asset, &readError);
  if (!text) {
    *error = Text::Format("Can not load UI form asset '{0}': {1}", asset, readError);
    return nullptr;
  }
  std::string buildError;
  Engine::Object* root = m_Instantiator(asset, *text, *m_PoolRoot, &buildError);
  if (root == nullptr) {
    *error = Text::Format("Can not build UI form asset '{0}': {1}", asset, buildError);
    return nullptr;
  }
  UIForm* form = root->GetComponent<UIForm>();
  const LogicRegistry::Factory* factory = form != nullptr ? m_Logics.Find(form->GetLogicTypeName()) : nullptr;
  if (factory == nullptr) {
    *error = form == nullptr ? Text::Format(
                                   "UI form asset '{0}' names no logic class: its root needs a \"UIForm\" "
                                   "component with a \"logic\" field.",
                                   asset)
                             : Text::Format("UI form logic class '{0}' of asset '{1}' is not registered.",
                                            form->GetLogicTypeName(), asset);
    m_World.Destroy(*root);
    return nullptr;
  }
  form->m_Manager = this;
  form->m_AssetName = asset;
  form->m_SerialId = request.serialId;
  UIFormLogic& logic = (*factory)(*root);
  logic.m_Form = form;
  form->m_Logic = &logic;
  m_Built.push_back(form);
  logic.OnInit(request.userData);
  WireOperations(*form);
  return form;
}

void UIManager::WireOperations(UIForm& /*form*/) {}

void UIManager::OpenForm(UIForm& form, UIGroup& group, const OpenRequest& request) {
  form.m_SerialId = request.serialId;
  form.m_PauseCoveredUIForm = request.pauseCoveredUIForm;
  Engine::Object& object = form.GetObject();
  object.GetTransform().SetParent(&group.GetRoot().GetTransform(), false);
  object.SetActive(true);
  group.Push(form);
  form.m_Logic->OnOpen(request.userData);
  group.Refresh();
  if (m_OnSuccess) {
    m_OnSuccess(
        OpenUIFormSuccessInfo{&form, static_cast<float>(m_RealTime - request.requestTime), request.userData});
  }
}

void UIManager::Fail(OpenRequest& request, std::string message) {
  OpenUIFormFailureInfo info{request.serialId,     request.assetName, request.groupName, request.pauseCoveredUIForm,
                             std::move(message), std::move(request.userData)};
  if (!m_OnFailure) {
    Log::Warning("Open UI form '{0}' failed: {1}", info.uiFormAssetName, info.errorMessage);
    return;
  }
  m_OnFailure(info);
}

// The frame ------------------------------------------------------------------------------

void UIManager::Update(float dt, float realDt) {
  m_RealTime += realDt;
  m_Walking = true;
  CompleteDueRequests();
  UpdateForms(dt, realDt);
  m_Walking = false;
  // A close hook may ask for more closes; those run in the same pass.
  for (std::size_t i = 0; i < m_DeferredCloses.size(); ++i) {
    DeferredClose close = std::move(m_DeferredCloses[i]);
    if (UIForm* form = GetUIForm(close.serialId)) CloseNow(*form, false, close.userData);
  }
  m_DeferredCloses.clear();
}

void UIManager::UpdateForms(float dt, float realDt) {
  for (const auto& group : m_Groups) {
    // Top down; a paused form and everything under it waits.
    const auto& forms = group->GetAllUIForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      if ((*it)->m_Paused) break;
      (*it)->m_Logic->OnUpdate(dt, realDt);
    }
  }
}

// Closing --------------------------------------------------------------------------------

void UIManager::CloseUIForm(int serialId, const std::any& userData) {
  for (OpenRequest& request : m_Requests) {
    if (request.serialId == serialId && !request.cancelled) {
      request.cancelled = true;
      return;
    }
  }
  UIForm* form = GetUIForm(serialId);
  if (form == nullptr) {
    Log::Error("Can not close UI form '{0}': it is neither open nor loading.", serialId);
    return;
  }
  if (m_Walking) {
    m_DeferredCloses.push_back(DeferredClose{serialId, userData});
    return;
  }
  CloseNow(*form, false, userData);
}

void UIManager::CloseUIForm(UIForm& uiForm, const std::any& userData) {
  CloseUIForm(uiForm.GetSerialId(), userData);
}

void UIManager::CloseAllLoadedUIForms(const std::any& userData) {
  for (UIForm* form : GetAllLoadedUIForms()) {
    if (form->IsOpen()) CloseUIForm(form->GetSerialId(), userData);
  }
}

void UIManager::CloseAllLoadingUIForms() {
  for (OpenRequest& request : m_Requests) request.cancelled = true;
}

void UIManager::CloseNow(UIForm& form, bool isShutdown, const std::any& userData) {
  UIGroup& group = *form.m_Group;
  group.Remove(form);
  form.m_Logic->OnClose(isShutdown, userData);
  Engine::Object& object = form.GetObject();
  object.SetActive(false);
  object.GetTransform().SetParent(&m_PoolRoot->GetTransform(), false);
  form.m_ClosedSince = m_RealTime;
  m_Pooled.push_back(&form);
  if (!isShutdown) group.Refresh();
  TrimPool();
}

void UIManager::RefocusUIForm(UIForm& uiForm, const std::any& userData) {
  if (!uiForm.IsOpen()) {
    Log::Error("Can not refocus UI form '{0}' ('{1}'): it is not open.", uiForm.GetSerialId(),
               uiForm.GetUIFormAssetName());
    return;
  }
  uiForm.m_Group->MoveToTop(uiForm);
  uiForm.m_Group->Refresh();
  uiForm.m_Logic->OnRefocus(userData);
}

// Lookups --------------------------------------------------------------------------------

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
    found.insert(found.end(), group->GetAllUIForms().begin(), group->GetAllUIForms().end());
  }
  return found;
}

bool UIManager::IsLoadingUIForm(int serialId) const {
  return std::any_of(m_Requests.begin(), m_Requests.end(),
                     [&](const OpenRequest& r) { return !r.cancelled && r.serialId == serialId; });
}

bool UIManager::IsLoadingUIForm(std::string_view uiFormAssetName) const {
  return std::any_of(m_Requests.begin(), m_Requests.end(),
                     [&](const OpenRequest& r) { return !r.cancelled && r.assetName == uiFormAssetName; });
}

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
  std::vector<int> ids;
  for (const OpenRequest& r : m_Requests) {
    if (!r.cancelled) ids.push_back(r.serialId);
  }
  return ids;
}

// Instances ------------------------------------------------------------------------------

void UIManager::TrimPool() {
  while (m_Pooled.size() > m_InstanceCapacity) Release(*m_Pooled.front());
}

void UIManager::Release(UIForm& form) {
  std::erase(m_Pooled, &form);
  std::erase(m_Built, &form);
  form.m_Manager = nullptr;
  m_World.Destroy(form.GetObject());
}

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
