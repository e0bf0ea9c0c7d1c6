/*
 * Gives entity tests an in-memory asset source and an entity logic that records its hooks as text
 * lines. A test fills the reader's map, points g_HookLog at its own vector, and then compares the
 * collected lines with the order it expects. The log pointer and ProbeLogic::s_Manager are globals
 * shared by all probes, so whoever sets them must keep their targets alive while hooks can still
 * run.
 */
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "framework/base/AssetReader.h"
#include "framework/entity/EntityManager.h"

namespace Framework::Testing {

/// Asset texts by path, as a resource manager would read them.
class MemoryAssetReader : public AssetReader {
 public:
  // The transparent comparator lets find take the string_view directly, without building a string
  // first.
  std::map<std::string, std::string, std::less<>> files;
  int reads = 0;
  std::optional<std::string> ReadText(std::string_view path, std::string* error) override {
    // Counted before the lookup, so a read of a missing path counts as well.
    ++reads;
    auto it = files.find(path);
    if (it == files.end()) {
      *error = "no such file";
      return std::nullopt;
    }
    return it->second;
  }
};

/// Every hook a logic sees, as "<hook> <detail>", in one list per test.
inline std::vector<std::string>* g_HookLog = nullptr;

// An int 7 gives "7", a value of another type gives "?", and an empty any gives "-".
inline std::string Describe(const std::any& userData) {
  if (const int* i = std::any_cast<int>(&userData)) return std::to_string(*i);
  return userData.has_value() ? "?" : "-";
}

class ProbeLogic : public EntityLogic {
 public:
  void OnInit(const std::any& userData) override { Note("init", Describe(userData)); }
  void OnShow(const std::any& userData) override { Note("show", Describe(userData)); }
  void OnHide(bool isShutdown, const std::any& userData) override {
    Note("hide", Describe(userData) + (isShutdown ? " shutdown" : ""));
  }
  void OnAttached(EntityLogic& child, Engine::Transform& mount, const std::any&) override {
    Note("attached", std::to_string(child.GetId()) + " at " + mount.GetObject().GetName());
  }
  void OnDetached(EntityLogic& child, const std::any&) override {
    Note("detached", std::to_string(child.GetId()));
  }
  void OnAttachTo(EntityLogic& parent, Engine::Transform& mount, const std::any&) override {
    Note("attach-to", std::to_string(parent.GetId()) + " at " + mount.GetObject().GetName());
  }
  void OnDetachFrom(EntityLogic& parent, const std::any&) override {
    Note("detach-from", std::to_string(parent.GetId()));
  }
  void OnUpdate(float, float) override {
    Note("update", "");
    // An id of 0 means hide nothing. Otherwise s_Manager must be set first, and the hide happens
    // while this entity's update is still running.
    if (hideOnUpdate != 0) GetEntityManager()->HideEntity(hideOnUpdate);
  }

  static inline EntityManager* s_Manager = nullptr;
  static EntityManager* GetEntityManager() { return s_Manager; }
  int hideOnUpdate = 0;  // an entity id this logic hides from its update

 private:
  void Note(std::string_view hook, const std::string& detail) {
    if (g_HookLog == nullptr) return;
    std::string line = std::to_string(GetId()) + " " + std::string(hook);
    // An empty detail adds no trailing space, so entity 5 logs "5 update".
    if (!detail.empty()) line += " " + detail;
    g_HookLog->push_back(line);
  }
};

class OtherLogic : public EntityLogic {};

}  // namespace Framework::Testing
