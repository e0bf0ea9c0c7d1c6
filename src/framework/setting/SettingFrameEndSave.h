#pragma once

#include "engine/core/System.h"
#include "framework/setting/SettingManager.h"

namespace Framework {

/// Moves the settings' auto-save to the end of the world's frame. The modules update before
/// the behaviours, so a save there would leave a level-up made in a behaviour's Update, a
/// routine or a tween on disk only a frame later; a kill in between would lose it. At the end
/// of the frame every change of the frame is in, and the file is still written at most once.
/// The settings must outlive the system: the owner removes it before they go.
class SettingFrameEndSave : public Engine::System {
 public:
  explicit SettingFrameEndSave(SettingManager& settings) : m_Settings(settings) {
    m_Settings.SetSavedAtFrameEnd(true);
  }

  void EndOfFrame() override { m_Settings.EndOfFrame(); }

 private:
  SettingManager& m_Settings;
};

}  // namespace Framework
