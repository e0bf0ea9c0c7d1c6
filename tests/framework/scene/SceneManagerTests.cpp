/*
 * Drives a SceneManager through whole frames of a small world and checks the scenes it loads,
 * unloads and refuses. Requests take effect over several frames: the scene file and its
 * dependencies are read first, then the objects are built, and the success event arrives one frame
 * after that. The fixture turns the scene events into lines in `seen`, so a test can compare
 * content, order and user data in one go. Scene files live in the memory reader and must be added
 * before the frame that reads them. State queries such as SceneIsLoaded are checked next to the
 * events because the two change at different times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/base/ModuleRegistry.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/MemoryAssetReader.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/SceneTestWorld.h"
#include "framework/scene/TemplateSceneBuilder.h"
#include "framework/scene/UnloadSceneFailureEventArgs.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"

namespace Framework {
namespace {

using Strings = std::vector<std::string>;
using ::testing::HasSubstr;

constexpr const char* Menu = "Scenes/Menu.scene";
constexpr const char* Plain = "Scenes/Plain.scene";

/// A scene manager in a small world: scene files in memory, built with the engine's
/// templates, the event pool and the manager in the frame's module order, one world step
/// per frame. Every scene event is recorded as one line.
class SceneManagerTest : public ::testing::Test, protected Testing::SceneTestWorld {
 protected:
  // Menu is the scene with dependencies, a template and a plain text, and builds three objects:
  // Ground, Tree and the Leaves nested in the template. Plain has no dependencies and one object,
  // so it loads in fewer frames.
  SceneManagerTest() {
    reader.Add(Menu, R"({ "name": "Menu", "settings": { "music": 3 },
      "dependencies": [ "Entities/Tree.template", "Sounds/Wind.txt" ],
      "objects": [ { "name": "Ground" }, { "template": "Entities/Tree.template", "name": "Tree" } ] })");
    reader.Add(Plain, R"({ "objects": [ { "name": "Floor" } ] })");
    reader.Add("Entities/Tree.template", R"({ "name": "Tree", "children": [ { "name": "Leaves" } ] })");
    reader.Add("Sounds/Wind.txt", "wind");
    events->Subscribe(LoadSceneUpdateEventArgs::EventId, this, &SceneManagerTest::OnUpdate);
    events->Subscribe(LoadSceneDependencyAssetEventArgs::EventId, this, &SceneManagerTest::OnDependency);
    events->Subscribe(LoadSceneSuccessEventArgs::EventId, this, &SceneManagerTest::OnSuccess);
    events->Subscribe(LoadSceneFailureEventArgs::EventId, this, &SceneManagerTest::OnFailure);
    events->Subscribe(UnloadSceneSuccessEventArgs::EventId, this, &SceneManagerTest::OnUnloadSuccess);
    events->Subscribe(UnloadSceneFailureEventArgs::EventId, this, &SceneManagerTest::OnUnloadFailure);
  }

  void Frame() { world.Step(0.02f); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Turns the user data pointer into a word, so that the recorded lines can be compared as fixed
  // text; 'other' would reveal a pointer that no test passed.
  std::string Tag(void* userData) const {
    return userData == &mine ? "mine" : userData == nullptr ? "none" : "other";
  }

  // Progress is rounded to two decimals, which keeps the expected lines free of floating point
  // noise.
  void OnUpdate(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadSceneUpdateEventArgs&>(e);
    char progress[16];
    std::snprintf(progress, sizeof progress, "%.2f", args.Progress);
    seen.push_back("update " + args.SceneAssetName + " " + progress + " " + Tag(args.UserData));
  }
  void OnDependency(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadSceneDependencyAssetEventArgs&>(e);
    seen.push_back("dependency " + args.SceneAssetName + " " + args.DependencyAssetName + " " +
                   std::to_string(args.LoadedCount) + "/" + std::to_string(args.TotalCount) + " " +
                   Tag(args.UserData));
  }
  void OnSuccess(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadSceneSuccessEventArgs&>(e);
    seen.push_back("success " + args.SceneAssetName + " " + Tag(args.UserData));
  }
  void OnFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadSceneFailureEventArgs&>(e);
    seen.push_back("failure " + args.SceneAssetName + " " + Tag(args.UserData) + ": " + args.ErrorMessage);
  }
  void OnUnloadSuccess(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const UnloadSceneSuccessEventArgs&>(e);
    seen.push_back("unloaded " + args.SceneAssetName + " " + Tag(args.UserData));
  }
  void OnUnloadFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const UnloadSceneFailureEventArgs&>(e);
    seen.push_back("unload failure " + args.SceneAssetName + " " + Tag(args.UserData) + ": " +
                   args.ErrorMessage);
  }

  int mine = 0;  // its address is the user data of the requests under test
  // Lines in order of delivery, which is not the order in which the requests were made when
  // priorities differ.
  Strings seen;
  TestLogSink sink;
};

TEST_F(SceneManagerTest, ALoadStepsThroughItsDependenciesThenBuildsTheScene) {
  // The world may hold objects of its own before any scene is loaded, so the tests compare against
  // this count and not against zero.
  const std::size_t emptyWorld = world.ObjectCount();
  manager->LoadScene(Menu, 0, &mine);
  EXPECT_TRUE(manager->SceneIsLoading(Menu));
  EXPECT_FALSE(manager->SceneIsLoaded(Menu));
  EXPECT_EQ(manager->GetLoadingSceneAssetNames(), (Strings{Menu}));

  // Three frames read the three parts of Menu: the scene file and its two dependencies. The fourth
  // frame builds the objects.
  Frames(3);
  EXPECT_EQ(world.Find("Ground"), nullptr) << "built only once every dependency is ready";
  Frame();
  // Reading accounts for progress up to 0.90, shared evenly here: 0.30 for each of the three
  // parts. Plain has a single part and so jumps straight to 0.90. The scene already counts as
  // loaded at this point, but its success event is still to be delivered.
  EXPECT_EQ(seen, (Strings{
                      "update Scenes/Menu.scene 0.30 mine",
                      "dependency Scenes/Menu.scene Entities/Tree.template 1/2 mine",
                      "update Scenes/Menu.scene 0.60 mine",
                      "dependency Scenes/Menu.scene Sounds/Wind.txt 2/2 mine",
                      "update Scenes/Menu.scene 0.90 mine",
                  }));
  EXPECT_TRUE(manager->SceneIsLoaded(Menu));
  EXPECT_FALSE(manager->SceneIsLoading(Menu));
  EXPECT_EQ(manager->GetLoadedSceneAssetNames(), (Strings{Menu}));
  Engine::Object* ground = world.Find("Ground");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(world.Find("Tree/Leaves"), nullptr);
  EXPECT_NE(manager->GetSceneHandle(Menu), 0u);
  // The handle ties objects to their scene. It must also reach Leaves, which comes from a template
  // and not from the scene file.
  EXPECT_EQ(ground->GetSceneHandle(), manager->GetSceneHandle(Menu));
  EXPECT_EQ(world.Find("Tree/Leaves")->GetSceneHandle(), manager->GetSceneHandle(Menu));
  // The default of 0 differs from the 3 in the file, so settings that were lost would be noticed.
  EXPECT_EQ(manager->GetSceneSettings(Menu).value("music", 0), 3);
  EXPECT_EQ(library.CachedCount(), 1u);  // the nested template was parsed ahead

  Frame();
  EXPECT_EQ(seen.back(), "success Scenes/Menu.scene mine");
  // Three more objects than before: Ground, Tree and Leaves.
  EXPECT_EQ(world.ObjectCount(), emptyWorld + 3);
  EXPECT_EQ(sink.Count(LogLevel::Error), 0u);
}

TEST_F(SceneManagerTest, UnloadTakesTheObjectsAwayAndReportsOnTheNextUpdate) {
  const std::size_t emptyWorld = world.ObjectCount();
  manager->LoadScene(Plain);
  Frames(3);
  ASSERT_TRUE(manager->SceneIsLoaded(Plain));
  // Drops the lines of the load, so that the exact comparison below covers the unload alone.
  seen.clear();

  manager->UnloadScene(Plain, &mine);
  // The scene leaves the loaded state within the call itself: its handle is 0 and its settings are
  // null from here on, although the event comes frames later.
  EXPECT_FALSE(manager->SceneIsLoaded(Plain));
  EXPECT_TRUE(manager->SceneIsUnloading(Plain));
  EXPECT_EQ(manager->GetUnloadingSceneAssetNames(), (Strings{Plain}));
  EXPECT_TRUE(manager->GetLoadedSceneAssetNames().empty());
  EXPECT_EQ(manager->GetSceneHandle(Plain), 0u);
  EXPECT_TRUE(manager->GetSceneSettings(Plain).is_null());
  EXPECT_EQ(world.Find("Floor"), nullptr) << "out of searches at once";

  Frames(2);
  EXPECT_EQ(seen, (Strings{"unloaded Scenes/Plain.scene mine"}));
  EXPECT_FALSE(manager->SceneIsUnloading(Plain));
  // The objects are counted only after the frames have run; the search above shows merely that
  // they can no longer be found.
  EXPECT_EQ(world.ObjectCount(), emptyWorld);
  EXPECT_TRUE(sink.Contains(LogLevel::Info, "Unload scene 'Scenes/Plain.scene' OK."));
}

TEST_F(SceneManagerTest, ASceneBeingUnloadedMayLoadAgainAsAFreshCopy) {
  // Leaving a scene for the same scene: unload everything, then load the next one.
  manager->LoadScene(Plain);
  Frames(3);
  // Kept to show that the second copy is a new scene with a handle of its own, not the old one
  // brought back.
  const std::uint32_t firstHandle = manager->GetSceneHandle(Plain);
  seen.clear();
  manager->UnloadScene(Plain);
  // The load is accepted while the unload is still pending. The differing user data tells the two
  // requests apart in the events: 'none' belongs to the unload, 'mine' to the load.
  manager->LoadScene(Plain, 0, &mine);
  Frames(3);
  EXPECT_EQ(seen, (Strings{"unloaded Scenes/Plain.scene none", "update Scenes/Plain.scene 0.90 mine",
                           "success Scenes/Plain.scene mine"}));
  EXPECT_TRUE(manager->SceneIsLoaded(Plain));
  EXPECT_NE(manager->GetSceneHandle(Plain), firstHandle);
  // Counts the objects by name instead of searching for one, because a search would also succeed
  // if the old Floor were still there beside the new one.
  std::size_t floors = 0;
  world.ForEachObject(false, [&](const Engine::Object& o) {
    floors += o.GetName() == "Floor";
    return true;
  });
  EXPECT_EQ(floors, 1u);
}

TEST_F(SceneManagerTest, HigherPriorityLoadsAdvanceFirst) {
  manager->LoadScene(Plain, 0);
  // Requested second but with priority 5 against 0, so it goes first in each step. Both scenes
  // still finish within the same three frames: priority orders the work inside a frame and does
  // not hold the other load back.
  manager->LoadScene("Scenes/Urgent.scene", 5);
  // Adding the file after the request works because LoadScene does not read it; the reading waits
  // for the next frame.
  reader.Add("Scenes/Urgent.scene", R"({ "objects": [] })");
  Frames(3);
  EXPECT_EQ(seen, (Strings{"update Scenes/Urgent.scene 0.90 none", "update Scenes/Plain.scene 0.90 none",
                           "success Scenes/Urgent.scene none", "success Scenes/Plain.scene none"}));
  EXPECT_EQ(manager->GetLoadedSceneAssetNames(), (Strings{"Scenes/Urgent.scene", Plain}));
}

TEST_F(SceneManagerTest, RefusedAndFailedLoadsSayWhatFailedAndLeaveNothingBehind) {
  // Loaded up front for two reasons: the case that loads it again must be refused, and it has to
  // come through all the failures below untouched.
  manager->LoadScene(Plain);
  Frames(3);
  reader.Add("Scenes/Broken.scene", R"({ "objects": [ )");
  reader.Add("Scenes/List.scene", R"([ 1, 2 ])");
  reader.Add("Scenes/BadDeps.scene", R"({ "dependencies": "Entities/Tree.template", "objects": [] })");
  reader.Add("Scenes/EmptyDep.scene", R"({ "dependencies": [ "" ], "objects": [] })");
  // Gone.template is never added to the reader, so the scene file parses and the load fails one
  // step later, at its dependency.
  reader.Add("Scenes/LostDep.scene", R"({ "dependencies": [ "Entities/Gone.template" ], "objects": [] })");
  reader.Add(
      "Scenes/BadObject.scene",
      R"({ "objects": [ { "name": "Fine" }, { "name": "Odd", "components": [ { "type": "Sparkles" } ] } ] })");
  reader.Add("Scenes/NoObjects.scene", R"({ "name": "Nothing" })");
  // A value nested this deep overflowed the stack when the scene's values were copied.
  reader.Add("Scenes/Deep.scene", "{ \"objects\": [], \"settings\": " + std::string(300000, '[') +
                                      std::string(300000, ']') + " }");
  struct Case {
    std::string scene;
    std::string message;  // the failure's message contains it
  };
  // The Deep column can be worked out: the text before the first bracket takes 29 characters and
  // the outer object is level 1, so the 512th bracket opens level 513, at column 29 + 512 = 541.
  // BadObject fails at its second object, when 'Fine' may already have been built and must be
  // taken away again.
  const Case cases[] = {
      {"", "Can not load a scene without an asset name."},
      {Plain, "Can not load scene 'Scenes/Plain.scene': it is already loaded."},
      {"Scenes/Missing.scene",
       "Can not read scene 'Scenes/Missing.scene': file 'Scenes/Missing.scene' does not exist"},
      {"Scenes/Broken.scene", "Can not parse scene 'Scenes/Broken.scene': it is not a JSON object."},
      {"Scenes/List.scene", "Can not parse scene 'Scenes/List.scene': it is not a JSON object."},
      {"Scenes/BadDeps.scene",
       "Can not parse scene 'Scenes/BadDeps.scene': \"dependencies\" must be a list of asset paths."},
      {"Scenes/EmptyDep.scene",
       "Can not parse scene 'Scenes/EmptyDep.scene': \"dependencies\" must be a list of asset paths."},
      {"Scenes/LostDep.scene",
       "Can not load dependency asset 'Entities/Gone.template' of scene 'Scenes/LostDep.scene': "},
      {"Scenes/BadObject.scene", "Unknown component type 'Sparkles'"},
      {"Scenes/NoObjects.scene", "field 'objects'"},
      {"Scenes/Deep.scene",
       "Can not parse scene 'Scenes/Deep.scene': JSON nested deeper than 512 levels at line 1, column 541."},
  };
  const std::size_t worldBefore = world.ObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Both records are emptied for each case, so the counts of one failure and one logged error
    // belong to this load alone.
    seen.clear();
    sink.Clear();
    manager->LoadScene(c.scene, 0, &mine);
    Frames(4);
    // Progress may come first; the failure is the one last word.
    ASSERT_FALSE(seen.empty());
    // Cases that fail late have reported progress first, so the failures are counted apart from
    // the other lines.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const std::string& l) { return l.starts_with("failure"); }),
              1);
    const std::string failure = "failure " + c.scene + " mine: ";
    EXPECT_THAT(seen.back(), ::testing::StartsWith(failure));
    EXPECT_THAT(seen.back(), HasSubstr(c.message));
    ASSERT_EQ(sink.Count(LogLevel::Error), 1u);
    // The recorded line is the prefix plus the event's message, so this equality holds only when
    // log and event carry the same text.
    EXPECT_EQ(failure + sink.Lines().back().message, seen.back()) << "the event carries the logged text";
    // Plain is left out because it was loaded before the loop; refusing to load it again must not
    // unload it.
    if (c.scene != Plain) {
      EXPECT_FALSE(manager->SceneIsLoaded(c.scene));
    }
    EXPECT_FALSE(manager->SceneIsLoading(c.scene));
    // The world is back to the count taken before the loop, so a half-built scene leaves no
    // objects behind.
    EXPECT_EQ(world.ObjectCount(), worldBefore);
  }
  EXPECT_EQ(manager->GetLoadedSceneAssetNames(), (Strings{Plain}));

  // The manager goes on working for everything else.
  seen.clear();
  manager->LoadScene(Menu, 0, &mine);
  // Menu needs five frames up to its success event: three to read, one to build and one to
  // deliver.
  Frames(6);
  EXPECT_EQ(seen.back(), "success Scenes/Menu.scene mine");
}

TEST_F(SceneManagerTest, ASceneAlreadyLoadingIsRefusedEvenFromItsOwnObjects) {
  manager->LoadScene(Plain);
  // The refusal is decided within the call, so its event comes ahead of the first load's progress;
  // the first load itself carries on.
  manager->LoadScene(Plain, 0, &mine);
  Frame();
  EXPECT_EQ(seen.front(),
            "failure Scenes/Plain.scene mine: Can not load scene 'Scenes/Plain.scene': it is already being "
            "loaded.");

  // An object of the scene being built asks for the same scene, and for another one.
  registry.Register("Loader", [this](Engine::Object&, const Engine::FieldReader& fields) {
    // Runs while the manager is building the scene that holds this component, so LoadScene is
    // entered again from inside the manager's own work.
    manager->LoadScene(fields.String("scene", ""), 0, &mine);
    return true;
  });
  // Hub asks for its own scene first and for Menu second: the first request must be refused
  // because Chain still counts as loading during its build, and the second must be accepted
  // without upsetting that build.
  reader.Add("Scenes/Chain.scene", R"({ "objects": [ { "name": "Hub", "components": [
    { "type": "Loader", "scene": "Scenes/Chain.scene" }, { "type": "Loader", "scene": "Scenes/Menu.scene" } ] } ] })");
  seen.clear();
  manager->LoadScene("Scenes/Chain.scene");
  Frames(3);
  // The refused request does not make the build fail: Chain is loaded, while Menu has only begun
  // and needs the further frames below.
  EXPECT_TRUE(manager->SceneIsLoaded("Scenes/Chain.scene"));
  EXPECT_TRUE(manager->SceneIsLoading(Menu));
  EXPECT_THAT(seen, ::testing::Contains("failure Scenes/Chain.scene mine: Can not load scene "
                                        "'Scenes/Chain.scene': it is already being loaded."));
  Frames(5);
  EXPECT_TRUE(manager->SceneIsLoaded(Menu));
  // Names are listed in the order in which the scenes finished loading.
  EXPECT_EQ(manager->GetLoadedSceneAssetNames(), (Strings{Plain, "Scenes/Chain.scene", Menu}));
}

TEST_F(SceneManagerTest, UnloadingWhatIsNotLoadedIsRefused) {
  manager->LoadScene(Plain);
  struct Case {
    const char* scene;
    const char* state;
  };
  const Case whileLoading{Plain, "is still being loaded"};
  const Case unknown{"Scenes/Unknown.scene", "is not loaded"};
  // No frame runs in this loop, so the errors found in the log were written by UnloadScene itself;
  // the matching events are checked after later frames.
  for (const Case& c : {whileLoading, unknown}) {
    manager->UnloadScene(c.scene, &mine);
    EXPECT_TRUE(sink.Contains(LogLevel::Error,
                              "Can not unload scene '" + std::string(c.scene) + "': it " + c.state + "."));
  }
  // Plain goes on to load in spite of the refused unload, otherwise the next two calls would meet
  // a scene that is not loaded.
  Frames(3);
  manager->UnloadScene(Plain);
  // The first call has already moved Plain to unloading, so this one is refused. The two differ in
  // user data, which shows whose request was carried out.
  manager->UnloadScene(Plain, &mine);
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "Can not unload scene 'Scenes/Plain.scene': it is already being unloaded."));
  Frames(2);
  // Progress and success lines of the load are recorded as well, so only the presence of these
  // lines is required, in any order.
  EXPECT_THAT(seen,
              ::testing::IsSupersetOf({
                  "unload failure Scenes/Plain.scene mine: Can not unload scene 'Scenes/Plain.scene': it is "
                  "still being loaded.",
                  "unload failure Scenes/Unknown.scene mine: Can not unload scene 'Scenes/Unknown.scene': it "
                  "is not loaded.",
                  "unloaded Scenes/Plain.scene none",
              }));
  // The superset check would accept a repeated line; this makes sure that the unload is reported
  // just once.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "unloaded Scenes/Plain.scene none"), 1);
}

// Stops one load after its first step and another before it has begun. Neither may report success
// or failure afterwards, so the only line is the progress of the step that Menu had finished.
TEST_F(SceneManagerTest, ShutdownCancelsTheLoadsInProgressSilently) {
  manager->LoadScene(Menu, 0, &mine);
  Frame();
  manager->LoadScene(Plain);
  manager->Shutdown();
  EXPECT_TRUE(manager->GetLoadingSceneAssetNames().empty());
  // Six frames would be enough to complete either load if it were still queued, so the absence of
  // Ground and Floor is not a matter of timing.
  Frames(6);
  EXPECT_EQ(seen, (Strings{"update Scenes/Menu.scene 0.30 mine"}));
  EXPECT_TRUE(manager->GetLoadedSceneAssetNames().empty());
  EXPECT_EQ(world.Find("Ground"), nullptr);
  EXPECT_EQ(world.Find("Floor"), nullptr);
}

}  // namespace
}  // namespace Framework
