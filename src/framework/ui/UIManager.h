#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/LogicClassRegistry.h"
#include "framework/base/Module.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

namespace Engine {
class Object;
class World;
}  // namespace Engine

namespace Framework {

class AssetReader;

/// What a finished open reports: the form (already open) and how long it took.
struct OpenUIFormSuccessInfo {
  UIForm* uiForm = nullptr;
  float duration = 0.0f;  // real seconds from the request to the open
  std::any userData;
};

/// What a failed open reports; nothing was opened.
struct OpenUIFormFailureInfo {
  int serialId = 0;
  std::string uiFormAssetName;
  std::string uiGroupName;
  bool pauseCoveredUIForm = false;
  std::string errorMessage;
  std::any userData;
};

/// Opens and closes the game's forms in UI groups. An open request returns its serial id at
/// once; the form opens in the manager's update of a later frame (built from its layout, or
/// a closed instance of the same layout reused), and the open-success or open-failure report
/// follows. Closes requested while the manager walks its forms take effect after the walk.
class UIManager : public Module {
 public:
  using LogicRegistry = LogicClassRegistry<UIFormLogic>;
  /// Builds the object tree of a layout asset under `parent`; nullptr (and a reason in
  /// `error`) when the text does not make a form.
  using Instantiator = std::function<Engine::Object*(std::string_view assetName, std::string_view text,
                                                     Engine::Object& parent, std::string* error)>;

  /// The world and the reader must outlive the manager.
  UIManager(Engine::World& world, AssetReader& reader);
  ~UIManager() override;
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  int Priority() const override { return ModulePriority::UI; }
  std::string_view Name() const override { return "UI"; }
  void Update(float dt, float realDt) override;
  /// Closes every form (isShutdown true), cancels the loads and destroys every instance.
  void Shutdown() override;

  void SetInstantiator(Instantiator instantiator) { m_Instantiator = std::move(instantiator); }
  LogicRegistry& GetLogicRegistry() { return m_Logics; }
  template <class T>
  void RegisterLogic(std::string className) {
    m_Logics.Register<T>(std::move(className));
  }
  void SetOpenUIFormSuccessHandler(std::function<void(const OpenUIFormSuccessInfo&)> handler) {
    m_OnSuccess = std::move(handler);
  }
  void SetOpenUIFormFailureHandler(std::function<void(const OpenUIFormFailureInfo&)> handler) {
    m_OnFailure = std::move(handler);
  }
  /// Closed instances kept for reuse; the oldest beyond it are destroyed.
  void SetInstanceCapacity(std::size_t capacity);

  // Groups -------------------------------------------------------------------------------
  /// False (and an error logged) when the name is taken.
  bool AddUIGroup(std::string_view name, int depth = 0);
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(std::string_view name) const;
  std::size_t UIGroupCount() const { return m_Groups.size(); }

  // Opening and closing ----------------------------------------------------------------
  /// Requests an open and returns its serial id (distinct for every request of the run).
  int OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName, bool pauseCoveredUIForm = false,
                 std::any userData = {});
  /// Closes an open form or cancels a loading one; an unknown serial id is a logged error.
  void CloseUIForm(int serialId, const std::any& userData = {});
  void CloseUIForm(UIForm& uiForm, const std::any& userData = {});
  void CloseAllLoadedUIForms(const std::any& userData = {});
  void CloseAllLoadingUIForms();
  /// Brings an open form to the top of its group.
  void RefocusUIForm(UIForm& uiForm, const std::any& userData = {});

  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  /// The first open form of the asset (groups in order, topmost first), or nullptr.
  UIForm* GetUIForm(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
  /// Groups in order, each bottom first.
  std::vector<UIForm*> GetAllLoadedUIForms() const;
  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
  std::vector<int> GetAllLoadingUIFormSerialIds() const;
  /// Closed instances waiting for reuse.
  std::size_t PooledCount() const { return m_Pooled.size(); }

 private:
  friend class UIForm;
  struct OpenRequest {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    bool pauseCoveredUIForm = false;
    double requestTime = 0.0;
    std::any userData;
    bool cancelled = false;
  };
  struct DeferredClose {
    int serialId = 0;
    std::any userData;
  };

  void CompleteDueRequests();
  void Complete(OpenRequest& request);
  UIForm* TakePooled(std::string_view assetName);
  UIForm* BuildForm(const OpenRequest& request, std::string* error);
  void WireOperations(UIForm& form);
  void OpenForm(UIForm& form, UIGroup& group, const OpenRequest& request);
  void Fail(OpenRequest& request, std::string message);
  void UpdateForms(float dt, float realDt);
  void CloseNow(UIForm& form, bool isShutdown, const std::any& userData);
  void TrimPool();
  void Release(UIForm& form);
  void OnFormDestroyed(UIForm& form);

  Engine::World& m_World;
  AssetReader& m_Reader;
  Instantiator m_Instantiator;
  LogicRegistry m_Logics;
  Engine::Object* m_Root = nullptr;
  Engine::Object* m_PoolRoot = nullptr;  // closed instances wait here, inactive
  std::vector<std::unique_ptr<UIGroup>> m_Groups;  // in the order they were added
  std::vector<OpenRequest> m_Requests;             // in request order
  std::vector<OpenRequest> m_Due;
  std::vector<DeferredClose> m_DeferredCloses;
  std::vector<UIForm*> m_Pooled;  // oldest close first
  std::vector<UIForm*> m_Built;   // every instance the manager holds
  std::size_t m_InstanceCapacity = 16;
  std::function<void(const OpenUIFormSuccessInfo&)> m_OnSuccess;
  std::function<void(const OpenUIFormFailureInfo&)> m_OnFailure;
  int m_NextSerialId = 1;
  double m_RealTime = 0.0;
  bool m_Walking = false;
};

}  // namespace Framework
