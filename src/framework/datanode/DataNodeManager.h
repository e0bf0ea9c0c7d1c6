#pragma once

#include <string_view>

#include "framework/base/Module.h"
#include "framework/datanode/DataNode.h"

namespace Framework {

/// Shared in-memory integers by path, alive for the whole run. A path is split at ".", "/" and
/// "\" ("Level.TargetLevel", "Level/TargetLevel" and "Level\TargetLevel" are the same node);
/// empty segments are skipped and the empty path is the root.
class DataNodeManager : public Module {
 public:
  DataNodeManager();

  int Priority() const override { return ModulePriority::Passive; }
  std::string_view Name() const override { return "DataNode"; }

  DataNode& Root() { return m_Root; }
  /// The node at the path, or nullptr when any part of it does not exist.
  DataNode* GetNode(std::string_view path) const;
  /// The node at the path, creating the missing parts.
  DataNode& GetOrAddNode(std::string_view path);
  /// Removes the node and its subtree; the root path clears everything. False when absent.
  bool RemoveNode(std::string_view path);
  /// Removes every node.
  void Clear() { m_Root.Clear(); }

  /// The node's value. A missing node logs the error "Data node is not exist, path '{0}',
  /// node '{1}'." (the first missing segment) and gives 0; a node without a value gives 0.
  template <class T = int>
  T GetData(std::string_view path) const {
    const DataNode* node = GetNodeOrReport(path);
    return node == nullptr ? T{} : node->GetData<T>();
  }
  /// Creates the node when needed.
  void SetData(std::string_view path, int value) { GetOrAddNode(path).SetData(value); }

 private:
  const DataNode* GetNodeOrReport(std::string_view path) const;
  /// The deepest existing node on the path; `missing` gets the first segment not found (empty
  /// when the whole path exists).
  DataNode* Walk(std::string_view path, std::string_view& missing) const;

  mutable DataNode m_Root;
};

}  // namespace Framework
