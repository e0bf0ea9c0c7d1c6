#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Framework {

class UIFormLogic;
class UIGroup;
class UIManager;

/// The UI manager's record of one form instance, a component the manager adds to the root of
/// the tree it built from a layout. A closed instance keeps its record and its logic and may
/// be opened again under a new serial id.
class UIForm : public Engine::Component {
 public:
  std::string_view TypeName() const override { return "UIForm"; }

  /// The id OpenUIForm returned for the current (or last) open.
  int GetSerialId() const { return m_SerialId; }
  /// Path of the layout asset the form was built from.
  const std::string& GetUIFormAssetName() const { return m_AssetName; }
  /// Name of the logic class the layout names ("MenuForm").
  const std::string& GetLogicTypeName() const { return m_LogicTypeName; }
  /// The group the form is open in; null while closed.
  UIGroup* GetUIGroup() const { return m_Group; }
  /// 1 for the bottom form of its group, growing upwards; 0 while closed.
  int GetDepthInUIGroup() const { return m_DepthInGroup; }
  /// The form pauses the forms it covers in its group.
  bool GetPauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  UIFormLogic& GetLogic() const { return *m_Logic; }
  bool IsOpen() const { return m_Group != nullptr; }
  /// A form above it pauses the forms it covers.
  bool IsPaused() const { return m_Paused; }
  /// Another form lies above it in its group.
  bool IsCovered() const { return m_Covered; }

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
  int m_ToldGroupDepth = 0;  // last depths passed to OnDepthChanged (0: none since the open)
  int m_ToldDepth = 0;
  bool m_PauseCoveredUIForm = false;
  bool m_Paused = false;
  bool m_Covered = false;
};

}  // namespace Framework
