/*
 * Keeps one process-wide registry with the framework host and the game's four own components, and
 * answers the static accessors from it. SetFramework only parks a host; FetchComponents makes it
 * the live one and looks the components up below the entry object, and OnDestroy empties the
 * registry again. Framework services are not stored here but asked of the host on each call, so
 * they need only a live host, while a component accessor also needs its own lookup to have
 * succeeded.
 */
#include "game/Base/GameEntry.h"

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "framework/FrameworkHost.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/SkinComponent.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/PlatformComponent.h"

namespace Zavrin {

namespace {

// The static registry every part of the game reads through GameEntry's accessors.
struct Registry {
  Framework::FrameworkHost* pending = nullptr;  // handed in before the entry starts
  // Null until FetchComponents runs; IsReady and the framework accessors go by this pointer, not
  // by pending.
  Framework::FrameworkHost* host = nullptr;
  // The entry that filled the registry last, so that OnDestroy can tell whether the pointers are
  // its own.
  GameEntry* entry = nullptr;
  BuiltinDataComponent* builtinData = nullptr;
  PlatformComponent* platform = nullptr;
  SkinComponent* skin = nullptr;
  MyGameNameSpace::AdComponent* ad = nullptr;
};

// A function-local static is built on the first call, so use does not depend on the initialization
// order of other globals.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

template <class T>
T& Checked(T* service, const char* what) {
  ENGINE_ASSERT(service != nullptr, what);
  return *service;
}

Framework::FrameworkHost& Host() { return Checked(TheRegistry().host, "GameEntry used before it started"); }

}  // namespace

// Leaves the live host alone: a running entry keeps serving the old one until FetchComponents is
// called.
void GameEntry::SetFramework(Framework::FrameworkHost* host) { TheRegistry().pending = host; }

bool GameEntry::IsReady() { return TheRegistry().host != nullptr; }

// Can run twice for one entry, because GameSetup::Launch calls it directly and Start calls it as
// well; the second run repeats the lookups and overwrites the same fields.
void GameEntry::FetchComponents() {
  Registry& registry = TheRegistry();
  registry.host = &Checked(registry.pending, "GameEntry::SetFramework was not called");
  registry.entry = this;
  // The custom components sit on the entry object or its children, in this order.
  registry.builtinData = GetObject().GetComponentInChildren<BuiltinDataComponent>(true);
  // A lookup that yields null is stored without an assertion, so that MissingComponents can name
  // every gap at once.
  registry.platform = GetObject().GetComponentInChildren<PlatformComponent>(true);
  registry.skin = GetObject().GetComponentInChildren<SkinComponent>(true);
  registry.ad = GetObject().GetComponentInChildren<MyGameNameSpace::AdComponent>(true);
}

// The views point at string literals and so stay valid after the call. Before an entry has
// started, all four names are returned.
std::vector<std::string_view> GameEntry::MissingComponents() {
  const Registry& registry = TheRegistry();
  std::vector<std::string_view> missing;
  if (registry.builtinData == nullptr) missing.push_back("BuiltinDataComponent");
  if (registry.platform == nullptr) missing.push_back("PlatformComponent");
  if (registry.skin == nullptr) missing.push_back("SkinComponent");
  if (registry.ad == nullptr) missing.push_back("AdComponent");
  return missing;
}

void GameEntry::OnDestroy() {
  Registry& registry = TheRegistry();
  // If a second entry has fetched since, the registry belongs to it, and the older entry's end
  // must not clear it. A different host already parked in pending for the next entry is kept too.
  if (registry.entry != this) return;
  // The framework goes with the entry (the host destroys the world's objects as it ends).
  if (registry.pending == registry.host) registry.pending = nullptr;
  registry.host = nullptr;
  registry.entry = nullptr;
  registry.builtinData = nullptr;
  registry.platform = nullptr;
  registry.skin = nullptr;
  registry.ad = nullptr;
}

Framework::FrameworkHost& GameEntry::Framework() { return Host(); }
Engine::World& GameEntry::World() { return Host().World(); }
Framework::BaseComponent& GameEntry::Base() { return Host().Base(); }
Framework::ConfigManager& GameEntry::Config() { return Host().Config(); }
Framework::DataNodeManager& GameEntry::DataNode() { return Host().DataNode(); }
Framework::DataTableManager& GameEntry::DataTable() { return Host().DataTable(); }
Framework::EntityManager& GameEntry::Entity() { return Host().Entity(); }
Framework::EventPool& GameEntry::Event() { return Host().Event(); }
Framework::LocalizationManager& GameEntry::Localization() { return Host().Localization(); }
Framework::ProcedureManager& GameEntry::Procedure() { return Host().Procedure(); }
Framework::ResourceManager& GameEntry::Resource() { return Host().Resource(); }
Framework::SceneManager& GameEntry::Scene() { return Host().Scene(); }
Framework::SettingManager& GameEntry::Setting() { return Host().Setting(); }
Framework::SoundManager& GameEntry::Sound() { return Host().Sound(); }
Framework::UIManager& GameEntry::UI() { return Host().UI(); }

BuiltinDataComponent& GameEntry::BuiltinData() {
  return Checked(TheRegistry().builtinData, "the entry has no BuiltinDataComponent");
}
PlatformComponent& GameEntry::Platform() {
  return Checked(TheRegistry().platform, "the entry has no PlatformComponent");
}
SkinComponent& GameEntry::Skin() { return Checked(TheRegistry().skin, "the entry has no SkinComponent"); }
MyGameNameSpace::AdComponent& GameEntry::Ad() {
  return Checked(TheRegistry().ad, "the entry has no AdComponent");
}

}  // namespace Zavrin
