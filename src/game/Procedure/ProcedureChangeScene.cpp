/*
 * Clears away the old scene, loads the next one and then hands over to that scene's procedure.
 * OnEnter starts the load, and the event handlers record its progress in LoadProgress and its
 * success in m_IsChangeSceneComplete. OnUpdate polls that flag and picks the next state from
 * gotoSceneId. The load carries this procedure as its user data, which is how the handlers tell
 * their own events from those of other loads.
 */
#include "game/Procedure/ProcedureChangeScene.h"

#include "framework/base/BaseComponent.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRScene.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Procedure/ProcedureLoad.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/Sound/SoundExtension.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"

namespace Zavrin {

namespace {

// Scene ids the scene change knows the procedure of.
constexpr int MenuSceneId = 1;
constexpr int LoadSceneId = 2;
// These ids are also the row keys looked up in the scene table, so the two must agree. A new scene
// needs a row there and a case in OnUpdate.
constexpr int MainSceneId = 3;

}  // namespace

// Only lists the handlers; they are subscribed on each entry and unsubscribed on each leave.
void ProcedureChangeScene::OnInit() {
  using namespace Framework;
  m_Events.Add(LoadSceneSuccessEventArgs::EventId, this, &ProcedureChangeScene::OnLoadSceneSuccess)
      .Add(LoadSceneFailureEventArgs::EventId, this, &ProcedureChangeScene::OnLoadSceneFailure)
      .Add(LoadSceneUpdateEventArgs::EventId, this, &ProcedureChangeScene::OnLoadSceneUpdate)
      .Add(LoadSceneDependencyAssetEventArgs::EventId, this,
           &ProcedureChangeScene::OnLoadSceneDependencyAsset);
}

void ProcedureChangeScene::OnEnter() {
  // Cleared on each entry, since a value left from an earlier change would make OnUpdate switch
  // before the new scene has loaded.
  m_IsChangeSceneComplete = false;
  LoadProgress = 0.0f;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoadForm, this);

  // Subscribed before LoadScene is called, so that no event of the load is missed.
  m_Events.SubscribeAll(GameEntry::Event());

  // Whatever the last scene left behind goes: sounds, entities, the scenes themselves.
  GameEntry::Sound().StopAllLoadingSounds();
  GameEntry::Sound().StopAllLoadedSounds();
  GameEntry::Entity().HideAllLoadingEntities();
  GameEntry::Entity().HideAllLoadedEntities();
  for (const std::string& scene : GameEntry::Scene().GetLoadedSceneAssetNames()) {
    GameEntry::Scene().UnloadScene(scene);
  }
  GameEntry::Base().ResetNormalGameSpeed();

  // The state that switches here must have set "NextSceneId" beforehand.
  gotoSceneId = GetData("NextSceneId");
  const DRScene* row = DataTableUtility::GetData<DRScene>(gotoSceneId);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load scene '{0}' from data table.", gotoSceneId);
    // No load has started, so the flag stays false and OnUpdate keeps this state.
    return;
  }
  GameEntry::Scene().LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), 0, this);
  // Only remembered here; the music starts once the load succeeds.
  m_BackgroundMusicId = row->BackgroundMusicId();
}

void ProcedureChangeScene::OnUpdate(float /*dt*/, float /*realDt*/) {
  // The switch waits for an update instead of happening inside the success handler, so the state
  // does not change while an event is being handled.
  if (!m_IsChangeSceneComplete) return;
  switch (gotoSceneId) {
    case MenuSceneId: ChangeState<ProcedureMenu>(); break;
    case LoadSceneId: ChangeState<ProcedureLoad>(); break;
    case MainSceneId: ChangeState<ProcedureMain>(); break;
    // A scene without a procedure keeps us here.
    default: break;
  }
}

void ProcedureChangeScene::OnLeave(bool /*isShutdown*/) { m_Events.UnsubscribeAll(GameEntry::Event()); }

void ProcedureChangeScene::OnLoadSceneSuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadSceneSuccessEventArgs&>(e);
  if (ne.UserData != this) return;
  Framework::Log::Info("Load scene '{0}' OK.", ne.SceneAssetName);
  // An id of 0 or less plays no music.
  if (m_BackgroundMusicId > 0) SoundExtension::PlayMusic(GameEntry::Sound(), m_BackgroundMusicId);
  // Sets the bar to full whatever the last progress event left in it.
  LoadProgress = 1.0f;
  m_IsChangeSceneComplete = true;
}

// Only logs: the completion flag stays false, so the procedure remains here after a failed load.
void ProcedureChangeScene::OnLoadSceneFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadSceneFailureEventArgs&>(e);
  if (ne.UserData != this) return;
  Framework::Log::Error("Load scene '{0}' failure, error message '{1}'.", ne.SceneAssetName, ne.ErrorMessage);
}

// Rescales the raw progress so that 0.45 becomes 0.5 and 0.9 becomes 1.
void ProcedureChangeScene::OnLoadSceneUpdate(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadSceneUpdateEventArgs&>(e);
  if (ne.UserData != this) return;
  // The engine reports a scene as loaded at 0.9, before it is activated.
  LoadProgress = ne.Progress / 0.9f;
  Framework::Log::Info("Load scene '{0}' update, progress '{1:P2}'.", ne.SceneAssetName, LoadProgress);
}

// Writes the same LoadProgress as the update handler, so the later event wins. With 3 of 4 assets
// loaded it is 0.75; the casts prevent an integer division, which would give 0, and a total of 0
// counts as finished instead of dividing by zero.
void ProcedureChangeScene::OnLoadSceneDependencyAsset(const void* /*sender*/,
                                                      const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::LoadSceneDependencyAssetEventArgs&>(e);
  if (ne.UserData != this) return;
  LoadProgress =
      ne.TotalCount > 0 ? static_cast<float>(ne.LoadedCount) / static_cast<float>(ne.TotalCount) : 1.0f;
  Framework::Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", ne.SceneAssetName,
                       ne.DependencyAssetName, ne.LoadedCount, ne.TotalCount);
}

}  // namespace Zavrin
