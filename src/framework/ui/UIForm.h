#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Framework {

class UIFormLogic;
class UIGroup;
class UIManager;

/// The UI manager's record of one form instance, a component on the form's root. A layout
/// carries it as its "UIForm" component, whose "logic" field names the form's logic class;
/// the manager fills in the rest when it opens the form. A closed instance may be kept and
/// opened again under a new serial id.
class UIForm : public Engine::Component {
 public:
  std::string_view TypeName() const override { return "UIForm"; }

  /// The id OpenUIForm returned for the current (or last) open.
  int GetSerialId() const { return m_SerialId; }
  /// Path of the layout asset the form was built from.
  const std::string& GetUIFormAssetName() const { return m_AssetName; }
  /// Name of the logic class the layout asks for ("MenuForm").
  const std::string& GetLogicTypeName() const { return m_LogicTypeName; }
  void SetLogicTypeName(std::string name) { m_LogicTypeName = std::move(name); }
  /// The group the form is open in; null while closed.
  UIGroup* GetUIGroup() const { return m_Group; }
  /// 1 for the bottom form of its group, growing upwards; 0 while closed.
  int GetDepthInUIGroup() const { return m_DepthInGroup; }
  /// The form pauses the forms it covers in its group.
  bool GetPauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  UIFormLogic& GetLogic() const { return *m_Logic; }
  bool IsOpen() const { return m_Group != nullptr; }

 protected:
  void OnDestroy() override;

 private:
  friend class UIManager;
  friend class UIGroup;

  UIManager* m_Manager = nullptr;  // null until built by a manager and after it let go
  UIFormLogic* m_Logic = nullptr;
  UIGroup* m_Group = nullptr;
  std::string m_AssetName;
  std::string m_LogicTypeName;
  int m_SerialId = 0;
  int m_DepthInGroup = 0;
  int m_ToldGroupDepth = 0;  // last depths passed to OnDepthChanged
  int m_ToldDepth = 0;
  bool m_PauseCoveredUIForm = false;
  bool m_Paused = false;
  bool m_Covered = false;
  double m_ClosedSince = 0.0;  // manager real time of the last close (pool order)
};

}  // namespace Framework
