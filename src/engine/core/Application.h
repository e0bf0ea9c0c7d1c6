#pragma once

#include <string>
#include <vector>

namespace Engine {

/// What the program knows about where it runs and what it has been asked to do: the device
/// model, the platform, the graphics quality level and a quit request. The front end fills
/// the device facts at start and watches the quit request; the game reads and writes the
/// rest. One per world.
class Application {
 public:
  enum class Platform { LinuxDesktop, LinuxHeadless, Android, Web };

  Platform GetPlatform() const { return m_Platform; }
  void SetPlatform(Platform platform) { m_Platform = platform; }
  /// The device's model name ("Xiaomi MI 8" on a phone); on a desktop the host's description.
  const std::string& GetDeviceModel() const { return m_DeviceModel; }
  void SetDeviceModel(std::string model) { m_DeviceModel = std::move(model); }

  /// Names of the quality levels, index = level ("Fastest" .. "Fantastic").
  const std::vector<std::string>& GetQualityNames() const { return m_QualityNames; }
  int GetQualityLevel() const { return m_QualityLevel; }
  /// Clamped to the known levels. `applyExpensiveChanges` is recorded for the renderer.
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  bool LastQualityChangeWasExpensive() const { return m_ExpensiveChange; }

  /// Whether the game runs (true) or its assets are only being looked at by a tool that builds
  /// scenes without playing them; start-up scripts that change world state skip the latter.
  bool IsPlaying() const { return m_IsPlaying; }
  void SetPlaying(bool playing) { m_IsPlaying = playing; }

  /// Asks the program to end after the current frame.
  void Quit() { m_QuitRequested = true; }
  bool IsQuitRequested() const { return m_QuitRequested; }

 private:
  Platform m_Platform = Platform::LinuxHeadless;
  std::string m_DeviceModel = "Linux PC";
  std::vector<std::string> m_QualityNames{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  int m_QualityLevel = 3;
  bool m_ExpensiveChange = false;
  bool m_QuitRequested = false;
  bool m_IsPlaying = true;
};

}  // namespace Engine
