/*
 * Checks that settings changed during a frame are written once, when the frame ends. A behaviour
 * changes two keys in different phases of the frame, the save system added to the world writes
 * them, and the tests read the file back through a separate store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/setting/SettingFrameEndSave.h"
#include "framework/setting/SettingManager.h"
#include "framework/setting/SettingTestFolder.h"

namespace Framework {
namespace {

// Levels up in its Update and gains experience in its LateUpdate, as game behaviours do,
// after the framework's modules have run for the frame.
class Grower : public Engine::Behaviour {
 public:
  SettingManager* settings = nullptr;
  int level = 1;
  bool growing = true;
  void Update() override {
    if (growing) settings->SetInt("Setting.PlayerLevel", ++level);
  }
  // Uses the level raised by Update in the same frame, so the first frame stores 2 and 20. A save
  // between the two phases would leave keys that disagree.
  void LateUpdate() override {
    if (growing) settings->SetInt("Setting.PlayerExp", level * 10);
  }
};

class SettingFrameEnd : public SettingTestFolder {
 protected:
  SettingFrameEnd() : settings(SettingsPath()) {
    world.AddSystem(std::make_unique<SettingFrameEndSave>(settings));
    grower = &world.CreateObject("Creature").AddComponent<Grower>();
    grower->settings = &settings;
  }
  // A new manager sees just what the file holds, not unsaved values in memory; -1 marks a missing
  // key.
  int OnDisk(const char* key) {
    SettingManager fresh(SettingsPath());
    EXPECT_TRUE(fresh.Load());
    return fresh.GetInt(key, -1);
  }

  // Declared before the world, so it outlives the save system that was given a reference to it.
  SettingManager settings;
  Engine::World world{1};
  Grower* grower = nullptr;
};

TEST_F(SettingFrameEnd, WhatAFrameChangedIsOnDiskWhenTheFrameIsOver) {
  for (int frame = 1; frame <= 3; ++frame) {
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(OnDisk("Setting.PlayerLevel"), 1 + frame) << "frame " << frame;
    EXPECT_EQ(OnDisk("Setting.PlayerExp"), (1 + frame) * 10) << "frame " << frame;
    EXPECT_EQ(settings.SaveCount(), static_cast<std::size_t>(frame)) << "one write a frame";
  }
  grower->growing = false;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(settings.SaveCount(), 3u) << "a frame without changes writes nothing";
}

TEST_F(SettingFrameEnd, TheModuleUpdateLeavesTheSaveToTheFrameEnd) {
  EXPECT_TRUE(settings.SavedAtFrameEnd());
  settings.SetInt("Setting.WifeCount", 1);
  // The change is pending here, yet the module update must not write it.
  settings.Update(0.016f, 0.016f);
  EXPECT_EQ(settings.SaveCount(), 0u);
  settings.SetAutoSave(false);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(settings.SaveCount(), 0u) << "auto-save off";
  EXPECT_TRUE(settings.Save());
}

}  // namespace
}  // namespace Framework
