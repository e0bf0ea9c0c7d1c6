#pragma once

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityData.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Testing {

/// A game host whose entity rows all name a template that does not exist, so every show the
/// game mode asks for comes back as a show failure carrying the request's record. The test
/// sees what was asked for (group, type id, the record itself) without building any entity.
/// The player, player level and monster rows are the shipped ones.
class SpawnTestWorld {
 public:
  struct Request {
    std::string group;
    std::shared_ptr<EntityData> data;
  };

  SpawnTestWorld() : game(Options(folder)) {
    for (const char* table : {"Entity", "Player", "PlayerInfo", "Monster"}) {
      DataTableExtension::LoadDataTable(GameEntry::DataTable(), table, this);
    }
    game.Step(2);
    GameEntry::Event().Subscribe(Framework::ShowEntityFailureEventArgs::EventId, this,
                                 &SpawnTestWorld::OnFailure);
  }
  ~SpawnTestWorld() {
    if (GameEntry::IsReady()) {
      GameEntry::Event().Unsubscribe(Framework::ShowEntityFailureEventArgs::EventId, this,
                                     &SpawnTestWorld::OnFailure);
    }
  }

  /// The requests of one group ("Monster" holds prey and monsters), in the order asked.
  std::vector<Request> InGroup(const std::string& group) const {
    std::vector<Request> found;
    for (const Request& r : requests) {
      if (r.group == group) found.push_back(r);
    }
    return found;
  }

  ::Testing::ScratchFolder folder{"zavrin-spawn"};
  ::Testing::GameTestHost game;
  Framework::TestLogSink log;
  std::vector<Request> requests;

 private:
  void OnFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
    const auto& ne = static_cast<const Framework::ShowEntityFailureEventArgs&>(e);
    requests.push_back({ne.EntityGroupName, Entity::DataFrom(ne.UserData)});
  }

  static std::string Shipped(const char* table) {
    std::ifstream in(std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets/GameMain/DataTables" /
                     (std::string(table) + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static ::Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    std::string entity = "#\tId\t\tAssetName\n";
    auto row = [&entity](int id) { entity += "\t" + std::to_string(id) + "\t\tNowhere\n"; };
    for (int id : {1, 4, 1101}) row(id);
    for (int id = 13001; id <= 13016; ++id) row(id);
    for (int id = 14001; id <= 14007; ++id) row(id);
    for (int id = 10003; id <= 10006; ++id) row(id);
    folder.Write("GameMain/DataTables/Entity.txt", entity);
    for (const char* table : {"Player", "PlayerInfo", "Monster"}) {
      folder.Write(std::string("GameMain/DataTables/") + table + ".txt", Shipped(table));
    }
    ::Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }
};

}  // namespace Zavrin::Testing
