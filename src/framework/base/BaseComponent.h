#pragma once

#include <string>
#include <string_view>

#include "framework/base/Module.h"

namespace Engine {
class World;
}

namespace Framework {

/// Game speed, pause, development flags and the build's version texts. The game speed is the
/// world's time scale: 0 stops game time while real time (fades, pause screens) goes on.
class BaseComponent : public Module {
 public:
  /// The world must outlive this module.
  explicit BaseComponent(Engine::World& world);

  int Priority() const override { return ModulePriority::Base; }
  std::string_view Name() const override { return "Base"; }

  /// Multiplier of game time; negative values count as 0, and 0 is a pause.
  void SetGameSpeed(float speed) { ApplySpeed(speed); }
  float GameSpeed() const { return m_GameSpeed; }
  /// Speed 0; the last running speed is kept for ResumeGame.
  void PauseGame() { ApplySpeed(0.0f); }
  /// Back to the last speed above 0 (1 if there never was another); nothing when not paused.
  void ResumeGame();
  bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
  bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }
  /// Speed 1, also as the speed a later resume returns to.
  void ResetNormalGameSpeed();

  /// Development build that reads assets straight from the source tree (skips resource checks).
  void SetEditorResourceMode(bool on) { m_EditorResourceMode = on; }
  bool EditorResourceMode() const { return m_EditorResourceMode; }
  /// Language name forced in development builds; empty when none is forced.
  void SetEditorLanguage(std::string language) { m_EditorLanguage = std::move(language); }
  std::string_view EditorLanguage() const { return m_EditorLanguage; }

  /// Set from the build information at launch.
  void SetGameVersion(std::string version) { m_GameVersion = std::move(version); }
  std::string_view GameVersion() const { return m_GameVersion; }
  void SetInternalVersion(int version) { m_InternalVersion = version; }
  int InternalVersion() const { return m_InternalVersion; }

 private:
  void ApplySpeed(float speed);

  Engine::World& m_World;
  float m_GameSpeed = 1.0f;
  float m_LastRunningSpeed = 1.0f;
  bool m_EditorResourceMode = false;
  std::string m_EditorLanguage;
  std::string m_GameVersion;
  int m_InternalVersion = 0;
};

}  // namespace Framework
