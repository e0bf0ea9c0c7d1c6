/*
 * Fills a framework host with the game's types and groups, then builds the entry object and starts
 * the procedures. Register has to run before Launch, because Launch instantiates the entry
 * template with the component registry that Register fills and starts procedures that Register has
 * made known. Launch checks its result step by step, and a failed check leaves through one lambda
 * that logs, cleans up and returns nullptr.
 */
#include "game/Setup/GameSetup.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/BaseComponents.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DataTableRegistration.h"
#include "game/Entity/EntitySetup.h"
#include "game/Entity/PlayerSettingRanges.h"
#include "game/Platform/PlatformComponents.h"
#include "game/Procedure/ProcedureLaunch.h"
#include "game/Procedure/ProcedureRegistration.h"
#include "game/Scene/SceneSetup.h"
#include "game/Sound/SoundSetup.h"
#include "game/UI/UISetup.h"

namespace Zavrin::GameSetup {

void Register(Framework::FrameworkHost& host) {
  PlayerSettingRanges::Set(host.Setting());
  RegisterDataRowTypes(host.DataTable());
  RegisterBaseComponents(host.Components());
  RegisterPlatformComponents(host.Components());
  RegisterSoundComponents(host.Components());
  RegisterUIComponents(host.Components());
  RegisterEntityComponents(host.Components());
  RegisterSceneComponents(host.Components());
  // Needs the world as well, since the world's own audio sources are tied to the "Sound" group
  // there.
  AddSoundGroups(host.Sound(), host.World());
  AddUIGroups(host.UI());
  RegisterUIFormLogics(host.UI());
  AddEntityGroups(host.Entity());
  RegisterEntityLogics(host.Entity());
  RegisterProcedures(host.Procedure());
}

Engine::Object* Launch(Framework::FrameworkHost& host, std::string* error, std::string_view entryTemplate) {
  auto result = host.Templates().Instantiate(entryTemplate, host.World(), nullptr, host.Components());
  // Every refusal is one error line; what was built of the entry goes again.
  auto refuse = [&](const std::string& reason) -> Engine::Object* {
    Framework::Log::Error("Can not build the game entry from '{0}': {1}", entryTemplate, reason);
    // The root may be null when instantiation failed, or a complete object that failed a later
    // check.
    if (result.root != nullptr) host.World().Destroy(*result.root);
    // Written only on refusal; after a successful launch the caller's string is untouched.
    if (error != nullptr) *error = reason;
    return nullptr;
  };
  if (!result.Ok()) return refuse(result.error);
  GameEntry* entry = result.root->GetComponent<GameEntry>();
  if (entry == nullptr) return refuse("the entry template has no GameEntry on its root");
  GameEntry::SetFramework(&host);
  entry->FetchComponents();
  if (const auto missing = GameEntry::MissingComponents(); !missing.empty()) {
    // Names are appended with a leading space, so missing A and B read "the entry template has no
    // A B".
    std::string reason = "the entry template has no";
    for (std::string_view name : missing) reason += std::string(" ") + std::string(name);
    return refuse(reason);
  }
  // Reached only with no component reported missing, so the launch procedure starts with the entry
  // object fully fetched.
  host.Procedure().Initialize<ProcedureLaunch>();
  host.Procedure().StartProcedure();
  return result.root;
}

}  // namespace Zavrin::GameSetup
