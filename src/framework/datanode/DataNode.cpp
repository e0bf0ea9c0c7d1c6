/*
 * Implements a tree in which each node owns its children and points back to its parent. Lookups
 * compare names one by one among direct children; paths of several segments are split by the
 * caller. Removing or clearing destroys whole subtrees, so pointers to nodes inside them end
 * there.
 */
#include "framework/datanode/DataNode.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace Framework {

DataNode::DataNode(std::string name, DataNode* parent) : m_Name(std::move(name)), m_Parent(parent) {}

std::string DataNode::FullName() const {
  if (m_Parent == nullptr) return {};
  std::string parentName = m_Parent->FullName();
  // The root yields an empty name, so its children start without a dot: "Level" below the root,
  // then "Level.TargetLevel" one step deeper.
  return parentName.empty() ? m_Name : parentName + "." + m_Name;
}

DataNode* DataNode::GetChild(std::string_view name) const {
  auto it = std::find_if(m_Children.begin(), m_Children.end(),
                         [&](const std::unique_ptr<DataNode>& child) { return child->m_Name == name; });
  return it == m_Children.end() ? nullptr : it->get();
}

DataNode& DataNode::GetOrAddChild(std::string_view name) {
  // A name containing a separator could never be found again by path, because the path would be
  // split inside it.
  ENGINE_ASSERT(!name.empty() && name.find_first_of("./\\") == std::string_view::npos,
                "a data node name is one non-empty path segment");
  if (DataNode* child = GetChild(name)) return *child;
  // Nodes are held by pointer, so references handed out earlier survive when the vector grows.
  m_Children.push_back(std::make_unique<DataNode>(std::string(name), this));
  return *m_Children.back();
}

bool DataNode::RemoveChild(std::string_view name) {
  // Names are unique among siblings, so one erase suffices; `name` may be the child's own text.
  auto it = std::find_if(m_Children.begin(), m_Children.end(),
                         [&](const std::unique_ptr<DataNode>& child) { return child->m_Name == name; });
  if (it == m_Children.end()) return false;
  m_Children.erase(it);
  return true;
}

DataNode& DataNode::ChildAt(std::size_t index) const {
  ENGINE_ASSERT(index < m_Children.size(), "child index out of range");
  return *m_Children.at(index);
}

// The node itself stays in place with its name and parent, which lets the root be cleared too.
void DataNode::Clear() {
  m_Data.reset();
  m_Children.clear();
}

}  // namespace Framework
