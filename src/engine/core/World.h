#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace Engine {

class Behaviour;

/// The scene graph and the frame. One world runs the whole game; tests build small ones.
class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects --------------------------------------------------------------------------------
  /// A new active object at the origin, under `parent` (nullptr: a root). Its scene handle is
  /// the parent's.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// Requests destruction of an object and its subtree at the end of the frame. From now on
  /// searches skip it.
  void Destroy(Object& object);
  /// Destroys now. Only for code that owns the object outright (a half-built template);
  /// never while the world is walking its objects.
  void DestroyImmediate(Object& object);
  /// Destroys every root whose scene handle is `sceneHandle` (at the end of the frame).
  void DestroyScene(std::uint32_t sceneHandle);

  const std::vector<Transform*>& RootTransforms() const { return m_RootTransforms; }
  std::size_t ObjectCount() const { return m_ObjectCount; }

  /// An active object by name, or by path from a root ("Canvas/Joystick"); nullptr if none.
  Object* Find(std::string_view nameOrPath) const;
  /// The first active object with the tag, in hierarchy order.
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  /// The active objects with the tag in hierarchy order, as FindAllWithTag, without a copy:
  /// the answer is kept per tag until the hierarchy changes (an object made, destroyed,
  /// switched on or off, moved or retagged), so asking every frame costs no walk. The list
  /// is valid until the next change or tag search.
  const std::vector<Object*>& ObjectsWithTag(std::string_view tag) const;
  /// Moves on whenever a change could alter what a search by tag, name or order finds, and
  /// when a widget family component (ComponentKind) joins or leaves an object.
  std::uint64_t GetHierarchyVersion() const { return m_HierarchyVersion; }
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](const Object& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachObject(includeInactive, [&](const Object& o) {
      o.template ForEachComponent<T>([&](T& c) {
        found.push_back(&c);
        return true;
      });
      return true;
    });
    return found;
  }
  /// Depth-first over every root's subtree in hierarchy order; `visit` returns false to stop.
  template <class F>
  void ForEachObject(bool includeInactive, F&& visit) const {
    for (const Transform* root : m_RootTransforms) {
      bool go = true;
      root->GetObject().VisitSubtree(includeInactive, [&](const Object& o) { return go = visit(o); });
      if (!go) return;
    }
  }

  // Services -------------------------------------------------------------------------------
  Time& GetTime() { return m_Time; }
  const Time& GetTime() const { return m_Time; }
  /// Sets the time scale (clamped to >= 0; NaN is refused with a warning).
  void SetTimeScale(float scale);
  Random& GetRandom() { return m_Random; }
  Application& GetApplication() { return m_Application; }
  const Application& GetApplication() const { return m_Application; }
  RoutineScheduler& GetRoutines() { return m_Routines; }
  TweenManager& GetTweens() { return m_Tweens; }

  /// The world's system of type S, created on first use.
  template <class S>
  S& GetSystem() {
    auto it = m_SystemIndex.find(std::type_index(typeid(S)));
    if (it != m_SystemIndex.end()) return static_cast<S&>(*it->second);
    auto system = std::make_unique<S>(*this);
    S& ref = *system;
    AddSystem(std::type_index(typeid(S)), std::move(system));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    auto it = m_SystemIndex.find(std::type_index(typeid(S)));
    return it == m_SystemIndex.end() ? nullptr : static_cast<S*>(it->second);
  }
  /// Adds a system the caller built (the framework registers its update this way).
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    AddSystem(std::type_index(typeid(S)), std::move(system));
    return ref;
  }

  /// Takes the system of type S out of the frame and deletes it; during a frame, once the
  /// walk is over (it may be running). Returns false when the world has none.
  template <class S>
  bool RemoveSystem() {
    return RemoveSystem(std::type_index(typeid(S)));
  }

  /// Destroys every object now, children before parents, as the world's end does; what owns
  /// services the objects' hooks reach for calls this while those services still exist.
  void DestroyAllObjects();

  /// Runs queued work at a defined point: after the current phase walk (immediately when
  /// nothing is being walked). Structural changes requested mid-walk go through here.
  void Defer(std::function<void()> work);

  // The frame ------------------------------------------------------------------------------
  /// One frame of `realDt` real seconds (negative, infinite and NaN steps count as 0):
  ///  1. the clocks advance (game dt = realDt × time scale, capped at Time::MaximumDeltaTime);
  ///  2. physics steps of 0.02 s game time: FixedStep routines, then systems' FixedStep;
  ///  3. systems' FrameworkUpdate;
  ///  4. behaviours' Start (once) and Update, systems' Update, tweens, routines waiting for a
  ///     frame or for seconds, behaviours' LateUpdate, systems' LateUpdate;
  ///  5. EndOfFrame routines and systems' EndOfFrame;
  ///  6. deferred work and destruction of objects requested during the frame.
  void Step(float realDt);

  // Internal: behaviours register themselves while active and enabled. Both are O(1): a
  // behaviour knows its slot, and leaving only empties the slot.
  void RegisterBehaviour(Behaviour& behaviour);
  void UnregisterBehaviour(Behaviour& behaviour);

 private:
  friend class Transform;
  friend class Object;
  void AddSystem(std::type_index type, std::unique_ptr<System> system);
  void FlushDeferred();
  void InsertSystem(std::unique_ptr<System> system);
  void InsertPendingSystems();
  bool RemoveSystem(std::type_index type);
  static void MarkSubtreeDoomed(Object& object);
  void DestroyNow(Object& object);
  void StopRoutinesOf(const Object& object);
  void RunBehaviours(bool late);
  void CompactBehaviours();
  struct PendingDestroy {
    Object* object;
    std::uint64_t instanceId;
  };
  bool IsAlive(const PendingDestroy& request) const;
  void TouchHierarchy() { ++m_HierarchyVersion; }
  void DetachDoomedSubtrees(const std::vector<PendingDestroy>& pending);

  Time m_Time;
  Random m_Random;
  Application m_Application;
  RoutineScheduler m_Routines;
  TweenManager m_Tweens;
  std::vector<Transform*> m_RootTransforms;
  std::vector<std::unique_ptr<Object>> m_Objects;  // ownership; order irrelevant
  std::unordered_map<const Object*, std::size_t> m_ObjectSlot;
  std::size_t m_ObjectCount = 0;
  // In registration order, which is the update order. Leaving empties a slot; empty slots are
  // squeezed out after a walk, or outside walks once they are half of the list.
  std::vector<Behaviour*> m_Behaviours;
  std::size_t m_EmptyBehaviourSlots = 0;
  std::vector<PendingDestroy> m_PendingDestroy;
  std::vector<std::function<void()>> m_Deferred;
  std::vector<std::unique_ptr<System>> m_Systems;  // sorted by Order()
  // Added while the frame walks m_Systems by index: inserting then would shift the system being
  // run and run it twice. They join at the end of the frame (findable at once).
  std::vector<std::unique_ptr<System>> m_PendingSystems;
  std::unordered_map<std::type_index, System*> m_SystemIndex;
  int m_WalkDepth = 0;
  std::uint64_t m_NextInstanceId = 1;
  std::uint64_t m_HierarchyVersion = 0;
  struct TagSearch {
    std::string tag;
    std::uint64_t version = 0;
    std::vector<Object*> objects;
  };
  // Boxed: a list handed out stays where it is when another tag joins.
  mutable std::vector<std::unique_ptr<TagSearch>> m_TagSearches;
};

}  // namespace Engine
