/*
 * Checks that references to objects and components turn empty by themselves when their target is
 * destroyed or about to be. Each test takes references in a fresh world, destroys, removes or
 * re-parents something, and asks the references again before or after the Step that carries the
 * destruction out. Object references rely on an ObjectLifeWatch component on the target, which
 * several of them share.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Marker final : Component {
  std::string_view TypeName() const override { return "Marker"; }
};

struct ObjectRefFixture : ::testing::Test {
  World world;
  Object& player = world.CreateObject("Player");
};

TEST_F(ObjectRefFixture, AReferenceGoesEmptyAsSoonAsDestructionIsRequested) {
  ObjectRef ref(&player);
  // Copied before the destruction, to show that a copy follows the object as well and does not
  // keep an old pointer.
  const ObjectRef copy = ref;
  EXPECT_EQ(ref.Get(), &player);
  EXPECT_EQ(ref.GetTransform(), &player.GetTransform());
  EXPECT_TRUE(ref.Is(&player));
  world.Destroy(player);
  EXPECT_EQ(ref.Get(), nullptr);  // like the searches, before the object is really gone
  world.Step(0.02f);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(copy.GetTransform(), nullptr);
  EXPECT_FALSE(copy);
}

TEST_F(ObjectRefFixture, AChildDiesWithItsParentUnlessMovedOutInTime) {
  Object& parent = world.CreateObject("Monster");
  Object& marker = world.CreateObject("MonsterMap", &parent);
  Object& carried = world.CreateObject("Item", &parent);
  const ObjectRef markerRef(&marker);
  const ObjectRef carriedRef(&carried);
  world.Destroy(parent);
  EXPECT_FALSE(markerRef.IsAlive());
  carried.GetTransform().SetParent(nullptr);  // dropped before the end of the frame
  // Being doomed through a parent is not final: once moved out, the object counts as alive, and
  // the same reference still finds it after the Step.
  EXPECT_TRUE(carriedRef.IsAlive());
  world.Step(0.02f);
  EXPECT_FALSE(markerRef.IsAlive());
  EXPECT_EQ(carriedRef.Get(), &carried);
}

TEST_F(ObjectRefFixture, ImmediateDestructionAndEmptyReferences) {
  const ObjectRef ref(&player);
  world.DestroyImmediate(player);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(ObjectRef{}.Get(), nullptr);
  EXPECT_EQ(ObjectRef{nullptr}.Get(), nullptr);
  // An empty reference matches nothing, not even null, although its Get returns null.
  EXPECT_FALSE(ObjectRef{}.Is(nullptr));
}

TEST_F(ObjectRefFixture, ManyReferencesShareOneWatch) {
  ObjectRef a(&player);
  ObjectRef b(&player);
  a.Reset();
  // The watch is a component on the player: the second reference reuses it, and resetting the
  // first must not take it away from the other.
  EXPECT_EQ(player.GetComponents<ObjectLifeWatch>().size(), 1u);
  EXPECT_TRUE(b.IsAlive());
  EXPECT_FALSE(a.IsAlive());
}

TEST_F(ObjectRefFixture, AComponentReferenceEndsWithItsComponentOrItsObject) {
  Marker& first = player.AddComponent<Marker>();
  Marker& second = player.AddComponent<Marker>();
  const ComponentRef<Marker> firstRef(&first);
  const ComponentRef<Marker> secondRef(&second);
  // Removes one of two components of the same type; only the reference to that very instance may
  // end, as the player lives on.
  player.RemoveComponent(first);
  EXPECT_EQ(firstRef.Get(), nullptr);
  EXPECT_EQ(secondRef.Get(), &second);
  world.Destroy(player);
  EXPECT_EQ(secondRef.Get(), nullptr);
  EXPECT_EQ(ComponentRef<Marker>{}.Get(), nullptr);
}

// A reference taken from an OnDestroy of the dying object itself is empty at once.
struct TakesRefWhenDestroyed final : Behaviour {
  ObjectRef* out = nullptr;
  void OnDestroy() override { *out = ObjectRef(&GetObject()); }
};

TEST_F(ObjectRefFixture, AReferenceTakenWhileTheObjectIsDyingIsEmpty) {
  ObjectRef late;
  // OnDestroy writes through this pointer during the Step below, so the reference has to be still
  // in scope then.
  player.AddComponent<TakesRefWhenDestroyed>().out = &late;
  world.Destroy(player);
  world.Step(0.02f);
  EXPECT_EQ(late.Get(), nullptr);
}

}  // namespace
}  // namespace Engine
