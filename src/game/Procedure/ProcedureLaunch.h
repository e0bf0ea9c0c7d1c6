#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// The entrance: applies the build information, the language and resource variant, the
/// graphics quality, the sound settings and the default dictionary, then moves on to the
/// splash on its first update.
class ProcedureLaunch : public Framework::ProcedureBase {
 public:
  void OnEnter() override;
  void OnUpdate(float dt, float realDt) override;

 private:
  void InitLanguageSettings();
  void InitCurrentVariant();
  void InitQualitySettings();
  void InitSoundSettings();
};

}  // namespace Zavrin
