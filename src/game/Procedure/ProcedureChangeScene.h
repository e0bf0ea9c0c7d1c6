#pragma once

#include "framework/event/EventSubscriptions.h"
#include "framework/event/GameEventArgs.h"
#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

/// Tears the current scene down (sounds, entities, scenes, game speed), loads the scene of
/// the procedure variable "NextSceneId", plays its music and enters the procedure of that
/// scene: 1 the menu, 2 the load scene, 3 the play scene.
class ProcedureChangeScene : public Framework::ProcedureBase {
 public:
  /// 0 to 1; read every frame by the load form.
  float LoadProgress = 0.0f;

  void OnInit() override;
  void OnEnter() override;
  void OnUpdate(float dt, float realDt) override;
  void OnLeave(bool isShutdown) override;

  bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }

 private:
  void OnLoadSceneSuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadSceneFailure(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadSceneUpdate(const void* sender, const Framework::GameEventArgs& e);
  void OnLoadSceneDependencyAsset(const void* sender, const Framework::GameEventArgs& e);

  Framework::EventSubscriptions m_Events;  // the four scene-load events, held while current
  bool m_IsChangeSceneComplete = false;
  int m_BackgroundMusicId = 0;
  int gotoSceneId = 0;
};

}  // namespace Zavrin
