#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Framework {

/// One named node of the data-node tree: an optional integer and named children. Nodes are
/// owned by their parent and live until removed or cleared.
class DataNode {
 public:
  /// `parent` nullptr for the root.
  DataNode(std::string name, DataNode* parent);
  DataNode(const DataNode&) = delete;
  DataNode& operator=(const DataNode&) = delete;

  std::string_view Name() const { return m_Name; }
  /// Names from the root down, joined with "." ("Level.TargetLevel"); empty for the root.
  std::string FullName() const;
  DataNode* Parent() const { return m_Parent; }

  /// False until SetData (and again after ClearData).
  bool HasData() const { return m_Data.has_value(); }
  /// The value; 0 when none was set. Every node holds an integer.
  template <class T = int>
  T GetData() const {
    static_assert(std::is_same_v<T, int>, "data nodes hold integers");
    return m_Data.value_or(0);
  }
  void SetData(int value) { m_Data = value; }
  void ClearData() { m_Data.reset(); }

  /// The direct child of that name, or nullptr. Names hold no separator.
  DataNode* GetChild(std::string_view name) const;
  DataNode& GetOrAddChild(std::string_view name);
  /// False when there is no such child.
  bool RemoveChild(std::string_view name);
  std::size_t ChildCount() const { return m_Children.size(); }
  /// Children in the order they were added; `index` < ChildCount().
  DataNode& ChildAt(std::size_t index) const;

  /// Drops the value and every child.
  void Clear();

 private:
  std::string m_Name;
  DataNode* m_Parent;
  std::optional<int> m_Data;
  std::vector<std::unique_ptr<DataNode>> m_Children;
};

}  // namespace Framework
