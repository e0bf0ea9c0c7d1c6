/*
 * Resolves paths to nodes by walking segment by segment from the root. Reading stops at the first
 * segment without a node, while GetOrAddNode creates what is missing and goes on. Splitting is
 * shared by both, so they agree on what a path means.
 */
#include "framework/datanode/DataNodeManager.h"

#include <algorithm>

#include "framework/log/Log.h"

namespace Framework {

namespace {
// Calls visit(segment) for each non-empty segment of the path until it returns false.
template <class F>
void ForEachSegment(std::string_view path, F&& visit) {
  std::size_t start = 0;
  while (start < path.size()) {
    // Without a further separator find_first_of gives npos, which min turns into the path's end.
    // "a//b" visits "a" (0 to 1), skips the empty piece at 2 and visits "b" (3 to 4).
    const std::size_t end = std::min(path.find_first_of("./\\", start), path.size());
    if (end > start && !visit(path.substr(start, end - start))) return;
    start = end + 1;
  }
}
}  // namespace

DataNodeManager::DataNodeManager() : m_Root("", nullptr) {}

DataNode* DataNodeManager::Walk(std::string_view path, std::string_view& missing) const {
  DataNode* node = &m_Root;
  missing = {};
  ForEachSegment(path, [&](std::string_view segment) {
    DataNode* child = node->GetChild(segment);
    if (child == nullptr) {
      // Visited segments are never empty, so an empty `missing` reliably means that the whole path
      // was found.
      missing = segment;
      return false;
    }
    node = child;
    return true;
  });
  return node;
}

DataNode* DataNodeManager::GetNode(std::string_view path) const {
  std::string_view missing;
  DataNode* node = Walk(path, missing);
  return missing.empty() ? node : nullptr;
}

const DataNode* DataNodeManager::GetNodeOrReport(std::string_view path) const {
  std::string_view missing;
  const DataNode* node = Walk(path, missing);
  if (missing.empty()) return node;
  Log::Error("Data node is not exist, path '{0}', node '{1}'.", path, missing);
  return nullptr;
}

DataNode& DataNodeManager::GetOrAddNode(std::string_view path) {
  DataNode* node = &m_Root;
  ForEachSegment(path, [&](std::string_view segment) {
    node = &node->GetOrAddChild(segment);
    return true;
  });
  return *node;
}

bool DataNodeManager::RemoveNode(std::string_view path) {
  DataNode* node = GetNode(path);
  if (node == nullptr) return false;
  // The root has no parent to remove it from, so paths without segments, such as "" or "/", empty
  // it instead.
  if (node == &m_Root) {
    m_Root.Clear();
    return true;
  }
  // Name() views the text of the node being destroyed; RemoveChild no longer reads it after the
  // erase.
  return node->Parent()->RemoveChild(node->Name());
}

}  // namespace Framework
