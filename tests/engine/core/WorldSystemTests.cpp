#include <gtest/gtest.h>

#include <memory>

#include "engine/core/System.h"
#include "engine/core/World.h"

// Systems join a world at any time, also from inside a frame (a scene being built asks for the
// render system, a behaviour for the UI system); every system still runs once per phase.
namespace Engine {
namespace {

// Runs early in the framework phase.
class Early final : public System {
 public:
  explicit Early(World&) {}
  int Order() const override { return -100; }
  void FrameworkUpdate(float, float) override { ++updates; }
  int updates = 0;
};

// Asks for a system that sorts before it, the first time it runs.
class Asker final : public System {
 public:
  explicit Asker(World& world) : m_World(world) {}
  void FrameworkUpdate(float, float) override {
    ++updates;
    m_World.GetSystem<Early>();
  }
  void Update(float) override { ++phaseUpdates; }
  int updates = 0;
  int phaseUpdates = 0;

 private:
  World& m_World;
};

TEST(WorldSystemTests, ASystemAddedMidFrameDoesNotMakeAnotherRunTwiceAndJoinsNextFrame) {
  World world(1);
  Asker& asker = world.GetSystem<Asker>();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(asker.updates, 1);
  EXPECT_EQ(asker.phaseUpdates, 1);
  // Findable at once, running from the next frame on.
  Early* early = world.FindSystem<Early>();
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->updates, 0);

  world.Step(1.0f / 60.0f);
  EXPECT_EQ(asker.updates, 2);
  EXPECT_EQ(early->updates, 1);
}

TEST(WorldSystemTests, ASystemAddedAndRemovedInOneFrameIsGoneAfterIt) {
  World world(1);
  world.GetSystem<Asker>();
  world.Step(1.0f / 60.0f);
  class Remover final : public System {
   public:
    explicit Remover(World& world) : m_World(world) {}
    void FrameworkUpdate(float, float) override {
      m_World.GetSystem<Early>();
      m_World.RemoveSystem<Early>();
    }

   private:
    World& m_World;
  };
  world.RemoveSystem<Asker>();
  world.RemoveSystem<Early>();
  world.AddSystem(std::make_unique<Remover>(world));
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.FindSystem<Early>(), nullptr);
}

}  // namespace
}  // namespace Engine
