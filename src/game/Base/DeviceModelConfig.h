#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zavrin {

/// The engine's quality level index.
enum class QualityLevelType {
  Fastest = 0,
  Fast = 1,
  Simple = 2,
  Good = 3,
  Beautiful = 4,
  Fantastic = 5,
};

/// One phone model and the quality it starts with.
class DeviceModel {
 public:
  DeviceModel() = default;
  DeviceModel(std::string deviceName, std::string modelName, QualityLevelType qualityLevel)
      : m_DeviceName(std::move(deviceName)),
        m_ModelName(std::move(modelName)),
        m_QualityLevel(qualityLevel) {}

  const std::string& DeviceName() const { return m_DeviceName; }
  /// The model string as the engine reports it.
  const std::string& ModelName() const { return m_ModelName; }
  QualityLevelType QualityLevel() const { return m_QualityLevel; }

 private:
  std::string m_DeviceName;
  std::string m_ModelName;
  QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
};

/// The built-in device table: phone models with a default graphics quality each.
class DeviceModelConfig {
 public:
  DeviceModelConfig() = default;
  explicit DeviceModelConfig(std::vector<DeviceModel> models) : m_DeviceModels(std::move(models)) {}

  /// Reads the shipped JSON table ({ "DeviceModels": [ { "DeviceName", "ModelName",
  /// "QualityLevel" } ] }); false with the reason in `error`, leaving the table empty.
  bool Parse(std::string_view text, std::string* error);

  /// The quality of the first row whose model name equals the device's exactly, else Fastest.
  QualityLevelType GetDefaultQualityLevel(std::string_view deviceModel) const;
  /// GetDefaultQualityLevel for the model this machine reports.
  QualityLevelType GetDefaultQualityLevel() const;
  std::vector<DeviceModel> GetDeviceModels() const { return m_DeviceModels; }

 private:
  std::vector<DeviceModel> m_DeviceModels;
};

}  // namespace Zavrin
