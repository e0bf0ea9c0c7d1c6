#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Testing {

/// A game host over a scratch asset root holding the entity and effect tables and one template
/// per entity row the test names, so entity tests show real instances without the shipped
/// models. Templates are written by the test (WriteTemplate) before the first show.
class EntityTestWorld {
 public:
  EntityTestWorld() : game(Options(folder)) {
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Entity", this);
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Effect", this);
    game.Step(2);
  }

  /// Writes Entities/<name>.template.
  void WriteTemplate(const std::string& name, const std::string& json) const {
    folder.Write("GameMain/Entities/" + name + ".template", json);
  }

  Framework::EntityManager& Entities() { return GameEntry::Entity(); }

  ::Testing::ScratchFolder folder{"zavrin-entity"};
  ::Testing::GameTestHost game;
  Framework::TestLogSink log;

 private:
  static ::Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    folder.Write("GameMain/DataTables/Entity.txt",
                 "#\tId\t\tAssetName\n\t1\t\tThing\n\t4\t\tThing\n\t24\t\tHitEffect\n\t1101\t\tThing\n"
                 "\t10003\t\tTarget\n");
    folder.Write("GameMain/DataTables/Effect.txt", "#\tId\t\tSurvivalTime\n\t24\t\t0.25\n");
    ::Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }
};

}  // namespace Zavrin::Testing
