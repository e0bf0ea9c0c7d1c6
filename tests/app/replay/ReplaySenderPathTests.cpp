/*
 * Builds a small object tree and checks that making an object's path below a root and looking that
 * path up again undo each other, with namesakes numbered and special characters escaped; paths
 * that lead nowhere give null.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/replay/ReplaySenderPath.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Zavrin::App {
namespace {

TEST(ReplaySenderPath, NamesEachWidgetByItsPlaceEvenAmongNamesakes) {
  Engine::World world(1);
  Engine::Object& form = world.CreateObject("LevelForm");
  Engine::Object& panel = world.CreateObject("Panel", &form);
  Engine::Object& first = world.CreateObject("LevelBtn", &panel);
  // Sits between two namesakes without being counted: the LevelBtn after it is still #1, because
  // only siblings of the same name are numbered.
  world.CreateObject("Label", &panel);
  Engine::Object& second = world.CreateObject("LevelBtn", &panel);
  Engine::Object& third = world.CreateObject("LevelBtn", &panel);
  Engine::Object& odd = world.CreateObject("a/b#c%", &third);
  Engine::Object& outside = world.CreateObject("Elsewhere");

  struct Case {
    Engine::Object* object;
    const char* path;
  };
  const Case cases[] = {
      {&form, "."},
      {&panel, "Panel"},
      {&first, "Panel/LevelBtn"},
      {&second, "Panel/LevelBtn#1"},
      {&third, "Panel/LevelBtn#2"},
      {&odd, "Panel/LevelBtn#2/a%2Fb%23c%25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ObjectPathUnder(form, *c.object), c.path);
    EXPECT_EQ(FindObjectAtPath(form, c.path), c.object) << c.path;
  }
  EXPECT_FALSE(ObjectPathUnder(form, outside)) << "an object under another root has no path here";
  // The first namesake is written without a number, so "#0" is refused too. "Elsewhere" does exist
  // in the world, but not under the form.
  for (const char* missing : {"", "Panel/LevelBtn#3", "Panel/Nothing", "Panel/LevelBtn#0", "Panel/LevelBtn#x",
                              "Panel/LevelBtn#-1", "Panel/%zz", "Panel//LevelBtn", "Elsewhere"}) {
    EXPECT_EQ(FindObjectAtPath(form, missing), nullptr) << missing;
  }
}

}  // namespace
}  // namespace Zavrin::App
