/*
 * Collects the state of a running host into one ordered JSON object and saves it as text. Build
 * asks the section functions one after another, and each reads the host afresh, so the result
 * describes the moment of the call. WriteFile needs no host: it takes a finished object and
 * reports a failure through its return value and the error text.
 */
#include "app/SummaryWriter.h"

#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/AtomicFile.h"
#include "framework/setting/FileIo.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"

namespace Zavrin::App {

namespace {

using Json = SummaryWriter::Json;

void CollectDataNodes(const Framework::DataNode& node, Json& out) {
  // A node may hold data and have children as well, so both are visited. Keys are full paths,
  // which keeps the result one flat object however deep the tree goes.
  if (node.HasData()) out[node.FullName()] = node.GetData();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectDataNodes(node.ChildAt(i), out);
}

}  // namespace

Json SummaryWriter::Build() const {
  Json summary = Json::object();
  summary["procedure"] = Procedure();
  summary["forms"] = Forms();
  summary["dataNodes"] = DataNodes();
  summary["settings"] = Settings();
  summary["frames"] = Frames();
  summary["gameTime"] = GameTime();
  return summary;
}

Json SummaryWriter::Procedure() const {
  const Framework::ProcedureBase* current = m_Host.Procedure().CurrentProcedure();
  return current == nullptr ? Json(nullptr) : Json(current->Name());
}

Json SummaryWriter::Forms() const {
  Json forms = Json::array();
  for (const Framework::UIForm* form : m_Host.UI().GetAllLoadedUIForms()) {
    // A loaded form need not be open, so closed ones are dropped here.
    if (form->IsOpen()) forms.push_back(form->GetLogicTypeName());
  }
  return forms;
}

Json SummaryWriter::DataNodes() const {
  Json nodes = Json::object();
  CollectDataNodes(m_Host.DataNode().Root(), nodes);
  return nodes;
}

Json SummaryWriter::Settings() const {
  // The settings file's own text already carries every value with its type.
  Json settings = Json::parse(m_Host.Setting().ToText(), nullptr, false);
  // Parsing is told not to throw: text that does not parse gives a discarded value, which is no
  // object and so becomes {}.
  return settings.is_object() ? settings : Json::object();
}

Json SummaryWriter::Frames() const { return m_Host.World().GetTime().frameCount; }

Json SummaryWriter::GameTime() const { return m_Host.World().GetTime().time; }

bool SummaryWriter::WriteFile(const Json& summary, const std::string& path, std::string& error) {
  // Texts are the game's own, but a stray byte that is not UTF-8 must not lose the summary.
  const std::string text = summary.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  const Framework::AtomicFile::Result result =
      Framework::AtomicFile::Write(Framework::FileIo::System(), path, text);
  // On success `error` keeps whatever the caller had in it.
  if (!result.Ok()) {
    error = "can not write the summary '" + path + "': " + result.message;
    return false;
  }
  return true;
}

}  // namespace Zavrin::App
