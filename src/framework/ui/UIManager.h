#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/LogicClassRegistry.h"
#include "framework/base/Module.h"
#include "framework/base/NamedGroups.h"
#include "framework/base/RequestQueue.h"
#include "framework/base/TemplateInstantiator.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

namespace Engine {
class Canvas;
class Object;
class World;
}  // namespace Engine

namespace Framework {

class AssetReader;
class EventPool;

/// Opens and closes the game's forms in UI groups. An open request returns its serial id at
/// once; the form opens in the manager's update of a later frame (built from its layout, or a
/// closed instance of the same layout reused), and OpenUIFormSuccessEventArgs or
/// OpenUIFormFailureEventArgs is fired at once (FireNow) from that update, so the form in the
/// event is open and alive while the handlers run. Closes requested while the manager walks
/// its forms take effect at the end of that update. Every request opens a new form: a form
/// that must be single is checked by the caller through HasUIForm and IsLoadingUIForm.
///
/// Layout: a template (see Engine::TemplateAsset) whose top names the logic class,
///   { "name": "MenuForm", "logic": "MenuForm", "components": [...], "children": [...] },
/// with widgets naming the logic operations they call ({ "type": "Button", "onClick": "OnStartGameBtnClick"
/// }). Forms hang under the manager's root canvas, in their group's canvas, which sorts at depth ×
/// UIGroup::SortingOrderPerDepth.
class UIManager : public Module {
 public:
  using LogicRegistry = LogicClassRegistry<UIFormLogic>;
  using Instantiator = TemplateInstantiator;

  /// The world, the reader and the event pool must outlive the manager. Without an event
  /// pool the outcomes of opens are only logged (failures as errors).
  UIManager(Engine::World& world, AssetReader& reader, EventPool* events = nullptr);
  ~UIManager() override;
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  int Priority() const override { return ModulePriority::UI; }
  std::string_view Name() const override { return "UI"; }
  /// Completes the opens requested before this update, then updates the forms (each group
  /// top down, stopping at a paused form), then runs the closes asked for meanwhile.
  void Update(float dt, float realDt) override;
  /// Closes every form (isShutdown true), cancels the loads and destroys every instance.
  void Shutdown() override;

  void SetInstantiator(Instantiator instantiator) { m_Instantiator = std::move(instantiator); }
  LogicRegistry& GetLogicRegistry() { return m_Logics; }
  /// Makes T the logic of layouts whose "logic" is `className`.
  template <class T>
  void RegisterLogic(std::string className) {
    m_Logics.Register<T>(std::move(className));
  }
  /// Closed instances kept for reuse (16 by default); the oldest beyond it are destroyed.
  void SetInstanceCapacity(std::size_t capacity);
  /// The root canvas every group hangs under (covers the screen).
  Engine::Canvas& GetCanvas() const { return *m_Canvas; }

  // Groups -------------------------------------------------------------------------------
  /// False (and an error logged) when the name is empty or taken.
  bool AddUIGroup(std::string_view name, int depth = 0);
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(std::string_view name) const;
  /// In the order they were added.
  std::vector<UIGroup*> GetAllUIGroups() const;
  std::size_t UIGroupCount() const { return m_Groups.Count(); }
  /// Moves a group to another depth (its canvas order follows, its forms hear of it); false
  /// (and an error logged) for an unknown group.
  bool SetUIGroupDepth(std::string_view name, int depth);

  // Opening and closing ----------------------------------------------------------------
  /// Requests an open and returns its serial id (distinct and increasing for every request
  /// of the run, never 0).
  int OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName,
                 bool pauseCoveredUIForm = false, std::any userData = {});
  /// The same with an object (the opener, usually) as user data and no pause. Without it,
  /// OpenUIForm(path, group, this) would turn the pointer into the pause flag and lose the
  /// user data, and the opener would never recognise its form-opened event.
  template <class T>
  int OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName, T* userData) {
    return OpenUIForm(uiFormAssetName, uiGroupName, false, std::any(userData));
  }
  /// Closes an open form or cancels a loading one; an unknown serial id is a logged error.
  void CloseUIForm(int serialId, const std::any& userData = {});
  void CloseUIForm(UIForm& uiForm, const std::any& userData = {});
  void CloseAllLoadedUIForms(const std::any& userData = {});
  /// Cancels every open still loading; nothing is reported for them.
  void CloseAllLoadingUIForms();
  /// Closes every open form of the asset and cancels every open of it still loading, so none
  /// of it shows afterwards.
  void CloseUIForms(std::string_view uiFormAssetName, const std::any& userData = {});
  /// Brings an open form to the top of its group (the forms it now covers hear of it), then
  /// tells it through OnRefocus.
  void RefocusUIForm(UIForm& uiForm, const std::any& userData = {});

  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
  /// The open form of the serial id, or nullptr.
  UIForm* GetUIForm(int serialId) const;
  /// The first open form of the asset (groups in order, topmost first), or nullptr.
  UIForm* GetUIForm(std::string_view uiFormAssetName) const;
  std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
  /// The open form whose logic is of that type, the one on top when several are (groups in
  /// order, each bottom first: the last match), or nullptr. For callers that name forms by
  /// what they do rather than by asset: scripts and replays.
  UIForm* GetTopOpenUIFormOfLogic(std::string_view logicTypeName) const;
  /// Groups in order, each bottom first.
  std::vector<UIForm*> GetAllLoadedUIForms() const;
  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
  /// In request order.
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
    bool cancelled = false;  // closed while loading, or already completed
  };
  struct DeferredClose {
    int serialId = 0;
    std::any userData;
  };

  void CompleteDueRequests();
  void Complete(OpenRequest& request);
  UIForm* TakePooled(std::string_view assetName);
  UIForm* BuildForm(const OpenRequest& request, std::string* error);
  void OpenForm(UIForm& form, UIGroup& group, const OpenRequest& request);
  void Fail(OpenRequest& request, std::string message);
  const OpenRequest* FindLoading(int serialId) const;
  void UpdateForms(float dt, float realDt);
  void CloseNow(UIForm& form, bool isShutdown, const std::any& userData);
  void TrimPool();
  void Release(UIForm& form);
  void OnFormDestroyed(UIForm& form);

  Engine::World& m_World;
  AssetReader& m_Reader;
  EventPool* m_Events;
  Instantiator m_Instantiator;
  LogicRegistry m_Logics;
  Engine::Object* m_Root = nullptr;
  Engine::Canvas* m_Canvas = nullptr;
  Engine::Object* m_PoolRoot = nullptr;  // closed instances wait here, inactive
  NamedGroups<UIGroup> m_Groups;
  RequestQueue<OpenRequest> m_Requests;
  std::vector<DeferredClose> m_DeferredCloses;
  std::vector<UIForm*> m_WalkedForms;  // copies of the groups' forms for the update walk
  std::vector<UIForm*> m_Pooled;       // oldest close first
  std::vector<UIForm*> m_Built;        // every instance the manager holds
  std::size_t m_InstanceCapacity = 16;
  int m_NextSerialId = 1;
  double m_RealTime = 0.0;
  bool m_Walking = false;
};

}  // namespace Framework
