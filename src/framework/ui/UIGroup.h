#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Canvas;
class Object;
}  // namespace Engine

namespace Framework {

class UIForm;

/// A named stack of open forms ("Default", "Tips") drawn at one depth: the form opened last
/// is on top. Opening a form covers the ones below it (and pauses them when it asks to);
/// closing it reveals and resumes them. Owned by the UI manager.
class UIGroup {
 public:
  /// Canvas sorting steps per group depth: a group's forms sort inside its band.
  static constexpr int SortingOrderPerDepth = 10000;

  /// `root` carries the group's canvas (sorting by its own order) and parents its open forms.
  UIGroup(std::string name, int depth, Engine::Object& root);
  UIGroup(const UIGroup&) = delete;
  UIGroup& operator=(const UIGroup&) = delete;

  const std::string& GetName() const { return m_Name; }
  /// Groups of higher depth are drawn above lower ones.
  int GetDepth() const { return m_Depth; }
  /// Parent of the group's open forms.
  Engine::Object& GetRoot() const { return *m_Root; }
  /// The canvas of the root, sorting at depth × SortingOrderPerDepth.
  Engine::Canvas& GetCanvas() const { return *m_Canvas; }

  std::size_t UIFormCount() const { return m_Forms.size(); }
  /// The top form, or nullptr.
  UIForm* GetCurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back(); }
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  /// The topmost open form of the asset, or nullptr.
  UIForm* GetUIForm(std::string_view assetName) const;
  /// Bottom first.
  std::vector<UIForm*> GetUIForms(std::string_view assetName) const;
  /// Bottom first.
  const std::vector<UIForm*>& GetAllUIForms() const { return m_Forms; }

 private:
  friend class UIManager;
  void SetDepth(int depth);
  void Push(UIForm& form);
  void Remove(UIForm& form);
  void MoveToTop(UIForm& form);
  /// Tells each form, top down, what changed: depth, pause/resume, cover/reveal.
  void Refresh();

  std::string m_Name;
  int m_Depth;
  Engine::Object* m_Root;
  Engine::Canvas* m_Canvas;
  std::vector<UIForm*> m_Forms;  // bottom first
};

}  // namespace Framework
