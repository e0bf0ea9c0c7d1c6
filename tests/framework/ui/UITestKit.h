/*
 * Test support for the UI manager. A fixture builds a world, an asset reader holding two layouts,
 * and a module registry with an event pool and the manager; a probe form writes the hooks it
 * receives to a log. A test opens a form through the fixture, the next world step completes the
 * open, and the result shows up as text lines: hook calls in one list, success and failure events
 * in two others. The form log is reached through a global pointer that the fixture sets and
 * clears, so only one fixture may be alive at a time.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/base/ModuleRegistry.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/scene/MemoryAssetReader.h"
#include "framework/ui/UIManager.h"

namespace Framework::Testing {

/// Every hook a probe form sees, as "<serial id> <hook> <detail>", in one list per test.
inline std::vector<std::string>* g_FormLog = nullptr;
/// Whether probe forms note their updates (tests of the stack turn them off).
inline bool g_LogFormUpdates = true;

inline std::string DescribeUserData(const std::any& userData) {
  // The pointer form of any_cast matches the exact type and gives null otherwise, so an int 7
  // reads "7", a long 7 reads "?" and an empty value reads "-".
  if (const int* i = std::any_cast<int>(&userData)) return std::to_string(*i);
  return userData.has_value() ? "?" : "-";
}

/// Records its hooks; tests hang extra behaviour on the open and update hooks.
class ProbeForm : public UIFormLogic {
 public:
  ProbeForm() {
    // The operation names must match the onClick and onValueChanged strings in the fixture's Probe
    // layout. A call without a sending object is noted as "script".
    RegisterOperation("OnStart", [this](Engine::Object* sender) {
      Note("op OnStart", sender != nullptr ? sender->GetName() : "script");
    });
    RegisterOperation("OnSwitch", [this](Engine::Object* sender) {
      const auto* toggle = sender != nullptr ? sender->GetComponent<Engine::Toggle>() : nullptr;
      // A null sender and a sender without a Toggle both end as "?", so neither can be mistaken
      // for a toggle that is off.
      Note("op OnSwitch", toggle == nullptr ? "?" : toggle->IsOn() ? "on" : "off");
    });
  }

  void OnInit(const std::any& userData) override { Note("init", DescribeUserData(userData)); }
  void OnOpen(const std::any& userData) override {
    Note("open", DescribeUserData(userData));
    // Runs after the note, so whatever the callback triggers is logged behind this form's own
    // "open" line.
    if (onOpen) onOpen(*this);
  }
  void OnClose(bool isShutdown, const std::any& userData) override {
    // For serial id 3 without user data, a shutdown close reads "3 close - shutdown".
    Note("close", DescribeUserData(userData) + (isShutdown ? " shutdown" : ""));
  }
  void OnPause() override {
    // Pause and resume are the two hooks that pass on to the base class, and they do so before the
    // note is written.
    UIFormLogic::OnPause();
    Note("pause", "");
  }
  void OnResume() override {
    UIFormLogic::OnResume();
    Note("resume", "");
  }
  void OnCover() override { Note("cover", ""); }
  void OnReveal() override { Note("reveal", ""); }
  void OnRefocus(const std::any& userData) override { Note("refocus", DescribeUserData(userData)); }
  void OnUpdate(float, float) override {
    if (g_LogFormUpdates) Note("update", "");
    // Not tied to the logging flag: the callback still runs when update notes are turned off.
    if (onUpdate) onUpdate(*this);
  }
  void OnDepthChanged(int groupDepth, int depth) override {
    Note("depth", std::to_string(groupDepth) + " " + std::to_string(depth));
  }

  std::function<void(ProbeForm&)> onOpen;
  std::function<void(ProbeForm&)> onUpdate;

 private:
  void Note(std::string_view hook, const std::string& detail) {
    if (g_FormLog == nullptr) return;
    std::string line = std::to_string(GetSerialId()) + " " + std::string(hook);
    // Hooks without detail get no trailing space, so a test compares against "3 pause", while a
    // depth change reads "3 depth 1 0".
    if (!detail.empty()) line += " " + detail;
    g_FormLog->push_back(line);
  }
};

/// A UI manager in a small world: layouts in memory, built with the engine's templates
/// (buttons and toggles registered here), the event pool and the manager in the frame's
/// module order, one world step per frame.
class UIFixture {
 public:
  static constexpr const char* Probe = "UI/UIForms/Probe.template";
  static constexpr const char* Other = "UI/UIForms/Other.template";

  UIFixture() {
    g_FormLog = &log;
    // Set again for each fixture, so a test that turned update notes off does not affect the next
    // one.
    g_LogFormUpdates = true;
    registry.Register("Button", [](Engine::Object& object, const Engine::FieldReader& fields) {
      object.AddComponent<Engine::Button>().SetOnClickOperation(fields.String("onClick", ""));
      return true;
    });
    registry.Register("Toggle", [](Engine::Object& object, const Engine::FieldReader& fields) {
      object.AddComponent<Engine::Toggle>().SetOnValueChangedOperation(fields.String("onValueChanged", ""));
      return true;
    });
    // SoundToggle starts inactive, which gives tests a child whose components sit on an object
    // that is not active at open. Both layouts name "Probe" as their logic, the name registered
    // for ProbeForm below.
    reader.Add(Probe, R"({ "name": "ProbeForm", "logic": "Probe",
      "children": [ { "name": "Panel", "children": [
        { "name": "StartButton", "components": [ { "type": "Button", "onClick": "OnStart" } ] },
        { "name": "SoundToggle", "active": false,
          "components": [ { "type": "Toggle", "onValueChanged": "OnSwitch" } ] } ] } ] })");
    reader.Add(Other, R"({ "name": "OtherForm", "logic": "Probe" })");
    // The pool has to exist first because its pointer goes into the manager's constructor. The
    // registry takes ownership; events and manager only point into it.
    events = &modules.AddModule(std::make_unique<EventPool>());
    manager = &modules.AddModule(std::make_unique<UIManager>(world, reader, events));
    manager->SetInstantiator([this](std::string_view asset, std::string_view, Engine::Object& parent,
                                    std::string* error) -> Engine::Object* {
      Engine::InstantiateResult result = library.Instantiate(asset, world, &parent, registry);
      // The error text is written only on failure; the root is returned either way.
      if (!result.Ok()) *error = result.error;
      return result.root;
    });
    manager->RegisterLogic<ProbeForm>("Probe");
    world.AddSystem(std::make_unique<FrameworkSystem>(modules));
    events->Subscribe(OpenUIFormSuccessEventArgs::EventId, this, &UIFixture::OnOpenSuccess);
    events->Subscribe(OpenUIFormFailureEventArgs::EventId, this, &UIFixture::OnOpenFailure);
  }
  ~UIFixture() {
    // Shutdown comes before the pointer is cleared, so closes during shutdown still reach the log,
    // and it runs in the destructor body while all members are alive.
    modules.Shutdown();
    g_FormLog = nullptr;
  }
  // The global log pointer, the lambdas and the event subscriptions all hold this object's
  // address, so a copy would leave them pointing at the wrong fixture.
  UIFixture(const UIFixture&) = delete;
  UIFixture& operator=(const UIFixture&) = delete;

  void Frame() { world.Step(0.02f); }
  // Dereferences the lookup directly, so the serial id must belong to a form the manager currently
  // has.
  UIForm& Form(int serialId) { return *manager->GetUIForm(serialId); }
  // The cast is unchecked; it holds because both layouts use the Probe logic. A form with other
  // logic must not be passed here.
  ProbeForm& Logic(int serialId) { return static_cast<ProbeForm&>(Form(serialId).GetLogic()); }
  /// Opens and runs the frame that completes the open.
  int OpenNow(std::string_view asset, std::string_view group, bool pauseCovered = false,
              std::any userData = {}) {
    const int serialId = manager->OpenUIForm(asset, group, pauseCovered, std::move(userData));
    Frame();
    // The id is returned whether or not the open succeeded; successes and failures tell which it
    // was.
    return serialId;
  }

  std::vector<std::string> log;
  std::vector<std::string> successes;  // "<serial id> <asset> <user data>"
  std::vector<std::string> failures;   // "<serial id> <asset> <group> <user data>: <message>"
  TestLogSink sink;
  Engine::World world;
  MemoryAssetReader reader;
  Engine::ComponentRegistry registry;
  // The lambda looks up reader when called, so layouts added in the constructor body, after this
  // member is built, are found.
  Engine::TemplateLibrary library{
      [this](std::string_view path, std::string* error) { return reader.ReadText(path, error); }};
  // Declared after the world, reader, registry and library, so it is destroyed before the things
  // its modules were given.
  ModuleRegistry modules;
  EventPool* events = nullptr;
  UIManager* manager = nullptr;
  /// Runs inside the success handler, after the event is recorded.
  std::function<void(const OpenUIFormSuccessEventArgs&)> onSuccess;

 private:
  void OnOpenSuccess(const void* sender, const GameEventArgs& e) {
    // The cast relies on this handler being subscribed to the success event's id alone.
    const auto& args = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    EXPECT_EQ(sender, manager);
    EXPECT_TRUE(args.UIForm->IsOpen());
    successes.push_back(std::to_string(args.UIForm->GetSerialId()) + " " + args.UIForm->GetUIFormAssetName() +
                        " " + DescribeUserData(args.UserData));
    if (onSuccess) onSuccess(args);
  }
  void OnOpenFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const OpenUIFormFailureEventArgs&>(e);
    // Takes the id and names from the event itself rather than from a form, as the success handler
    // does.
    failures.push_back(std::to_string(args.SerialId) + " " + args.UIFormAssetName + " " + args.UIGroupName +
                       " " + DescribeUserData(args.UserData) + ": " + args.ErrorMessage);
  }
};

}  // namespace Framework::Testing
