/*
 * Binds each table name to the row class that parses it. This has to run before the first
 * LoadDataTable call, which looks the row type up by the same full name and gives up with a
 * warning when it is absent.
 */
#include "game/DataTable/DataTableRegistration.h"

#include <string>

#include "framework/datatable/DataTableManager.h"
#include "game/DataTable/DRBoss.h"
#include "game/DataTable/DRBossSkill.h"
#include "game/DataTable/DREffect.h"
#include "game/DataTable/DREntity.h"
#include "game/DataTable/DRLevel.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DRMusic.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DRPlayerInfo.h"
#include "game/DataTable/DRScene.h"
#include "game/DataTable/DRSound.h"
#include "game/DataTable/DRUIForm.h"
#include "game/DataTable/DRUISound.h"
#include "game/DataTable/DataTableExtension.h"

namespace Zavrin {

namespace {

// The compiler can't check that T and tableName belong together; a wrong pair would parse the
// table with another row's columns. "BossSkill" becomes "Zavrin.DRBossSkill".
template <class T>
void Register(Framework::DataTableManager& dataTables, std::string_view tableName) {
  std::string fullName(DataTableExtension::DataRowClassPrefixName);
  fullName.append(tableName);
  dataTables.RegisterDataRowType<T>(std::move(fullName));
}

}  // namespace

// Keep these names equal to GameDataTableNames, letter for letter.
void RegisterDataRowTypes(Framework::DataTableManager& dataTables) {
  Register<DREntity>(dataTables, "Entity");
  Register<DRMusic>(dataTables, "Music");
  Register<DRScene>(dataTables, "Scene");
  Register<DRSound>(dataTables, "Sound");
  Register<DRUIForm>(dataTables, "UIForm");
  Register<DRUISound>(dataTables, "UISound");
  Register<DRLevel>(dataTables, "Level");
  Register<DRPlayer>(dataTables, "Player");
  Register<DRMonster>(dataTables, "Monster");
  Register<DREffect>(dataTables, "Effect");
  Register<DRPlayerInfo>(dataTables, "PlayerInfo");
  Register<DRBoss>(dataTables, "Boss");
  Register<DRBossSkill>(dataTables, "BossSkill");
}

}  // namespace Zavrin
