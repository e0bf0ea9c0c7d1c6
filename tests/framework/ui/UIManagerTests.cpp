/*
 * Opens, covers, refocuses and closes forms through the UI manager and compares the hooks they
 * receive with an expected list. The forms write to a shared log, one text per hook: the serial id
 * first, then the hook, then its values, with "-" for no user data. "1 depth 0 2" is form 1 in a
 * group of depth 0 at place 2 within it. An open is only queued by OpenUIForm() and is completed
 * by Frame(), while a close outside an update takes effect at once. Updates are logged as well
 * while g_LogFormUpdates is set, so tests about other hooks turn it off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "framework/ui/UITestKit.h"

namespace Framework {
namespace {

using Strings = std::vector<std::string>;
using Testing::g_LogFormUpdates;
using ::testing::HasSubstr;
using Testing::ProbeForm;

constexpr const char* Probe = Testing::UIFixture::Probe;
constexpr const char* Other = Testing::UIFixture::Other;

class UIManagerTest : public ::testing::Test, public Testing::UIFixture {
 protected:
  // The group depths 0 and 2 are the first numbers in the "depth" log lines of the tests below.
  UIManagerTest() {
    EXPECT_TRUE(manager->AddUIGroup("Default", 0));
    EXPECT_TRUE(manager->AddUIGroup("Tips", 2));
  }
  // Finds an object by its path below the form's own object; the result is null when there is
  // none, so a test that uses it directly relies on the template having that path.
  Engine::Object* Child(int serialId, std::string_view path) {
    Engine::Transform* found = Form(serialId).GetObject().GetTransform().Find(path);
    return found != nullptr ? &found->GetObject() : nullptr;
  }
};

// Opening ----------------------------------------------------------------------------------

TEST_F(UIManagerTest, OpenReturnsASerialIdAtOnceAndOpensOnTheNextFrame) {
  float duration = -1.0f;
  onSuccess = [&](const OpenUIFormSuccessEventArgs& e) { duration = e.Duration; };
  // The 7 is user data; it comes back in the init and open hooks and in the success event.
  const int serialId = manager->OpenUIForm(Probe, "Default", false, 7);
  EXPECT_GT(serialId, 0);
  EXPECT_TRUE(manager->IsLoadingUIForm(serialId));
  EXPECT_TRUE(manager->IsLoadingUIForm(Probe));
  EXPECT_EQ(manager->GetAllLoadingUIFormSerialIds(), (std::vector<int>{serialId}));
  EXPECT_FALSE(manager->HasUIForm(serialId));
  EXPECT_FALSE(manager->HasUIForm(Probe));

  Frame();
  EXPECT_FALSE(manager->IsLoadingUIForm(serialId));
  EXPECT_FALSE(manager->IsLoadingUIForm(Probe));
  ASSERT_TRUE(manager->HasUIForm(serialId));
  EXPECT_TRUE(manager->HasUIForm(Probe));
  UIForm& form = Form(serialId);
  EXPECT_EQ(manager->GetUIForm(Probe), &form);
  EXPECT_EQ(form.GetUIFormAssetName(), Probe);
  EXPECT_EQ(form.GetLogicTypeName(), "Probe");
  EXPECT_EQ(form.GetUIGroup(), manager->GetUIGroup("Default"));
  EXPECT_EQ(form.GetDepthInUIGroup(), 1);
  EXPECT_TRUE(form.GetLogic().IsVisible());
  EXPECT_TRUE(form.GetLogic().IsAvailable());
  EXPECT_TRUE(form.GetObject().IsActiveInHierarchy());
  EXPECT_EQ(form.GetObject().GetTransform().GetParent(), &form.GetUIGroup()->GetRoot().GetTransform());
  // The order matters: a form is set up before it opens, learns its depth after that, and already
  // gets an update in the frame that opened it. The extra parentheses keep the commas of the list
  // from splitting the macro's arguments.
  EXPECT_EQ(log, (Strings{"1 init 7", "1 open 7", "1 depth 0 1", "1 update"}));
  EXPECT_EQ(successes, (Strings{"1 UI/UIForms/Probe.template 7"}));
  EXPECT_FLOAT_EQ(duration, 0.02f);
  EXPECT_TRUE(failures.empty());
}

TEST_F(UIManagerTest, AnOpenerGivenAsUserDataIsNotTakenForThePauseFlag) {
  // The type is empty because the address of the object is what is compared.
  struct Opener {
  } opener;
  const Opener* told = nullptr;
  onSuccess = [&](const OpenUIFormSuccessEventArgs& e) {
    // The pointer form of any_cast gives null for another type instead of throwing, so told also
    // shows whether the type matched.
    const auto* held = std::any_cast<Opener*>(&e.UserData);
    told = held != nullptr ? *held : nullptr;
  };
  const int below = OpenNow(Probe, "Default");
  // A pointer converts to bool by itself, so a bool parameter could take &opener as the pause
  // flag. The checks below show that it arrives as user data and pauses nothing.
  const int above = manager->OpenUIForm(Other, "Default", &opener);
  Frame();
  EXPECT_EQ(told, &opener);
  EXPECT_FALSE(Form(above).GetPauseCoveredUIForm());
  EXPECT_FALSE(Form(below).IsPaused());

  const Opener* constOpener = &opener;
  // The event now holds a const Opener*, which is a different type to std::any, so the cast to
  // Opener* fails and told becomes null.
  manager->OpenUIForm(Other, "Default", constOpener);
  Frame();
  EXPECT_EQ(told, nullptr) << "a pointer to const arrives as one, not as a pointer to a mutable opener";
}

TEST_F(UIManagerTest, EveryRequestOpensAFormOfItsOwn) {
  // Single-instance rules belong to the caller (HasUIForm / IsLoadingUIForm).
  const int first = manager->OpenUIForm(Probe, "Default");
  const int second = manager->OpenUIForm(Probe, "Default");
  EXPECT_GT(second, first);
  Frame();
  // The list runs from the bottom of the group to the top, while the single lookup below gives the
  // top one.
  EXPECT_EQ(manager->GetUIForms(Probe), (std::vector<UIForm*>{&Form(first), &Form(second)}));
  EXPECT_EQ(manager->GetUIForm(Probe), &Form(second));  // the topmost
  EXPECT_NE(&Form(first).GetObject(), &Form(second).GetObject());
  EXPECT_EQ(manager->GetUIGroup("Default")->GetCurrentUIForm(), &Form(second));
}

TEST_F(UIManagerTest, TheTopOpenFormOfALogicIsTheLastOpenOneOfThatLogic) {
  // Both assets carry the logic "Probe".
  const int below = OpenNow(Probe, "Default");
  const int above = OpenNow(Other, "Default");
  EXPECT_EQ(manager->GetTopOpenUIFormOfLogic("Probe"), &Form(above));
  EXPECT_EQ(manager->GetTopOpenUIFormOfLogic("Nobody"), nullptr);
  manager->CloseUIForm(above);
  Frame();
  // The closed form is out of the search at once, and the one beneath it with the same logic takes
  // its place.
  EXPECT_EQ(manager->GetTopOpenUIFormOfLogic("Probe"), &Form(below));
  manager->CloseUIForm(below);
  Frame();
  EXPECT_EQ(manager->GetTopOpenUIFormOfLogic("Probe"), nullptr);
}

TEST_F(UIManagerTest, FormsHangUnderTheirGroupCanvasSortedByTheGroupDepth) {
  EXPECT_TRUE(manager->GetCanvas().IsRootCanvas());
  UIGroup& tips = *manager->GetUIGroup("Tips");
  EXPECT_EQ(tips.GetDepth(), 2);
  EXPECT_TRUE(tips.GetCanvas().GetOverrideSorting());
  // The sorting order is the group depth times a fixed distance, so a change of depth from 2 to 3
  // moves the whole canvas by one distance.
  EXPECT_EQ(tips.GetCanvas().GetSortingOrder(), 2 * UIGroup::SortingOrderPerDepth);
  EXPECT_EQ(&tips.GetCanvas().GetRootCanvas(), &manager->GetCanvas());

  const int serialId = OpenNow(Other, "Tips");
  EXPECT_EQ(Form(serialId).GetObject().GetComponentInParent<Engine::Canvas>(), &tips.GetCanvas());
  // The third entry, after init and open, carries the group's depth 2 and the form's place 1.
  EXPECT_EQ(log.at(2), "1 depth 2 1");

  log.clear();
  g_LogFormUpdates = false;
  EXPECT_TRUE(manager->SetUIGroupDepth("Tips", 3));
  EXPECT_EQ(tips.GetCanvas().GetSortingOrder(), 3 * UIGroup::SortingOrderPerDepth);
  // A new group depth is passed on to the open form, whose place in the group stays 1.
  EXPECT_EQ(log, (Strings{"1 depth 3 1"}));

  EXPECT_FALSE(manager->SetUIGroupDepth("Nowhere", 1));
  EXPECT_TRUE(
      sink.Contains(LogLevel::Error, "Can not set the depth of UI group 'Nowhere': it does not exist."));
}

TEST_F(UIManagerTest, GroupNamesMustBeGivenAndDistinct) {
  EXPECT_FALSE(manager->AddUIGroup("Default", 5));
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "UI group 'Default' already exists."));
  // The refused second "Default" asked for depth 5 and has not touched the group that was there.
  EXPECT_EQ(manager->GetUIGroup("Default")->GetDepth(), 0);
  EXPECT_FALSE(manager->AddUIGroup("", 1));
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "Can not add a UI group without a name."));
  EXPECT_EQ(manager->UIGroupCount(), 2u);
  EXPECT_EQ(manager->GetAllUIGroups(),
            (std::vector<UIGroup*>{manager->GetUIGroup("Default"), manager->GetUIGroup("Tips")}));
}

// The stack of a group ---------------------------------------------------------------------

TEST(UIManagerStackTest, OpeningOverAFormCoversItAndPausesItWhenAsked) {
  // One row for each value of the pause flag, with the hooks expected on the way in and on the way
  // out.
  struct Case {
    bool pauseCovered;
    Strings onOpen;   // hooks when the second form opens over the first
    Strings onClose;  // hooks when the second form closes again
  };
  // The order of the hooks mirrors itself: a form is covered before it is paused, and resumed
  // before it is revealed.
  const Case cases[] = {
      {false, {"2 init -", "2 open -", "2 depth 0 2", "1 cover"}, {"2 close 3", "1 reveal"}},
      {true,
       {"2 init -", "2 open -", "2 depth 0 2", "1 cover", "1 pause"},
       {"2 close 3", "1 resume", "1 reveal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pauseCovered ? "pausing" : "covering");
    // Each row gets a fixture of its own, so serial ids start at 1 again and the ids written in
    // the expected texts fit both rows.
    Testing::UIFixture fixture;
    fixture.manager->AddUIGroup("Default");
    const int below = fixture.OpenNow(Probe, "Default");
    // Opening runs a frame, and its updates would otherwise mix with the hooks compared here.
    g_LogFormUpdates = false;
    fixture.log.clear();

    const int above = fixture.OpenNow(Other, "Default", c.pauseCovered);
    EXPECT_EQ(fixture.log, c.onOpen);
    UIForm& first = fixture.Form(below);
    EXPECT_TRUE(first.IsCovered());
    EXPECT_EQ(first.IsPaused(), c.pauseCovered);
    EXPECT_EQ(first.GetLogic().IsVisible(), !c.pauseCovered);  // the base pause hides the form

    // Only forms that are not paused get updates.
    g_LogFormUpdates = true;
    fixture.log.clear();
    fixture.Frame();
    // Updates go from the top form down, and a form that is covered but not paused still gets its
    // own.
    EXPECT_EQ(fixture.log, c.pauseCovered ? Strings{"2 update"} : (Strings{"2 update", "1 update"}));

    g_LogFormUpdates = false;
    fixture.log.clear();
    fixture.manager->CloseUIForm(above, 3);
    // No Frame() is needed in between: the close and its effect on the form below have happened
    // when CloseUIForm() returns.
    EXPECT_EQ(fixture.log, c.onClose);
    EXPECT_FALSE(first.IsCovered());
    EXPECT_FALSE(first.IsPaused());
    EXPECT_TRUE(first.GetLogic().IsVisible());
  }
}

TEST_F(UIManagerTest, APauseReachesEveryFormBelowThePausingOne) {
  g_LogFormUpdates = false;
  const int a = OpenNow(Probe, "Default");
  const int b = OpenNow(Probe, "Default", true);
  log.clear();
  // The third form does not pause, but the second still does from beneath it, so the first stays
  // paused. It gets no hook either, as nothing changes for it.
  const int c = OpenNow(Other, "Default");
  EXPECT_EQ(log, (Strings{"3 init -", "3 open -", "3 depth 0 3", "2 cover"}));
  EXPECT_TRUE(Form(a).IsPaused());
  EXPECT_FALSE(Form(b).IsPaused());

  // The pausing form leaves from the middle: the one below it resumes but stays covered.
  log.clear();
  manager->CloseUIForm(b);
  // Form 3 moves down from place 3 to 2. Form 1 resumes because the form that paused it is gone,
  // but gets no reveal because form 3 still covers it.
  EXPECT_EQ(log, (Strings{"2 close -", "3 depth 0 2", "1 resume"}));
  EXPECT_TRUE(Form(a).IsCovered());
  EXPECT_FALSE(Form(a).IsPaused());
  EXPECT_EQ(Form(c).GetDepthInUIGroup(), 2);
}

TEST_F(UIManagerTest, GroupsDoNotCoverEachOther) {
  g_LogFormUpdates = false;
  const int a = OpenNow(Probe, "Default");
  log.clear();
  // The form asks for a pause, but that reaches just the forms below it in "Tips"; the form in
  // "Default" gets no hook at all.
  const int b = OpenNow(Other, "Tips", true);
  EXPECT_EQ(log, (Strings{"2 init -", "2 open -", "2 depth 2 1"}));
  EXPECT_FALSE(Form(a).IsCovered());
  EXPECT_FALSE(Form(a).IsPaused());
  EXPECT_EQ(Form(b).GetDepthInUIGroup(), 1);
}

TEST_F(UIManagerTest, RefocusBringsAFormToTheTopOfItsGroup) {
  g_LogFormUpdates = false;
  const int a = OpenNow(Probe, "Default");
  const int b = OpenNow(Other, "Default", true);
  log.clear();

  manager->RefocusUIForm(Form(a), 5);
  // Form 1 goes to place 2 and is resumed and revealed, since the pausing form 2 now lies beneath
  // it. Form 2 drops to place 1 and is covered, and the refocus with its user data comes last.
  EXPECT_EQ(log, (Strings{"1 depth 0 2", "1 resume", "1 reveal", "2 depth 0 1", "2 cover", "1 refocus 5"}));
  EXPECT_EQ(manager->GetUIGroup("Default")->GetCurrentUIForm(), &Form(a));
  EXPECT_FALSE(Form(a).IsPaused());
  EXPECT_TRUE(Form(a).GetLogic().IsVisible());
  EXPECT_TRUE(Form(b).IsCovered());

  // Refocusing the top form changes nothing but tells it.
  log.clear();
  manager->RefocusUIForm(Form(a), 6);
  EXPECT_EQ(log, (Strings{"1 refocus 6"}));

  // With form 1 gone, form 2 is the current one, so the next refocus is again one of a top form.
  manager->CloseUIForm(a);
  log.clear();
  manager->RefocusUIForm(*manager->GetUIGroup("Default")->GetCurrentUIForm());
  EXPECT_EQ(log, (Strings{"2 refocus -"}));
}

// Closing ----------------------------------------------------------------------------------

TEST_F(UIManagerTest, AClosedFormIsKeptAndReusedWithoutASecondInit) {
  const int first = OpenNow(Probe, "Default", false, 1);
  // Counted after the first open, so that the second can be shown to read no template.
  const int reads = reader.ReadCount();
  // The pointer and the reference below outlive the close because the pool keeps the instance.
  UIForm* form = &Form(first);
  Engine::Object& object = form->GetObject();
  manager->CloseUIForm(first, 2);
  EXPECT_FALSE(manager->HasUIForm(first));
  EXPECT_FALSE(manager->HasUIForm(Probe));
  EXPECT_FALSE(form->IsOpen());
  EXPECT_FALSE(form->GetLogic().IsAvailable());
  EXPECT_FALSE(object.IsActiveSelf());
  // A kept form no longer hangs under its group, which leaves it free to be opened in another one.
  EXPECT_NE(object.GetTransform().GetParent(), &manager->GetUIGroup("Default")->GetRoot().GetTransform());
  EXPECT_EQ(manager->PooledCount(), 1u);
  Frame();
  EXPECT_EQ(log.back(), "1 close 2");  // no update while closed

  const int second = OpenNow(Probe, "Tips", false, 3);
  EXPECT_NE(second, first);
  // It is the same instance under a new serial id and in the other group: the id belongs to the
  // opening, not to the object.
  EXPECT_EQ(&Form(second), form);
  EXPECT_EQ(form->GetSerialId(), second);
  EXPECT_EQ(form->GetUIGroup(), manager->GetUIGroup("Tips"));
  EXPECT_TRUE(object.IsActiveSelf());
  EXPECT_EQ(manager->PooledCount(), 0u);
  EXPECT_EQ(reader.ReadCount(), reads);
  // There is no "2 init": init belongs to the first use of an instance, while open, depth and
  // close come with each use.
  EXPECT_EQ(log, (Strings{"1 init 1", "1 open 1", "1 depth 0 1", "1 update", "1 close 2", "2 open 3",
                          "2 depth 2 1", "2 update"}));
}

TEST_F(UIManagerTest, InstancesBeyondThePoolCapacityAreDestroyed) {
  const std::size_t emptyWorld = world.ObjectCount();
  // With no room in the pool a closed instance is destroyed, so the next open has to read and
  // build the form anew.
  manager->SetInstanceCapacity(0);
  const int first = OpenNow(Probe, "Default");
  const int reads = reader.ReadCount();
  manager->CloseUIForm(first);
  Frame();
  EXPECT_EQ(manager->PooledCount(), 0u);
  // Compared after a Frame(), when the destroyed objects have left the world.
  EXPECT_EQ(world.ObjectCount(), emptyWorld);
  OpenNow(Probe, "Default");
  EXPECT_GT(reader.ReadCount(), reads);
  // A new instance gets its own init, here with serial id 2.
  EXPECT_EQ(std::count(log.begin(), log.end(), "2 init -"), 1);
}

TEST_F(UIManagerTest, ClosingALoadingFormCancelsItsOpen) {
  const int cancelled = manager->OpenUIForm(Probe, "Default");
  manager->CloseUIForm(cancelled);
  EXPECT_FALSE(manager->IsLoadingUIForm(cancelled));
  const int a = manager->OpenUIForm(Probe, "Default");
  const int b = manager->OpenUIForm(Other, "Default");
  manager->CloseAllLoadingUIForms();
  EXPECT_TRUE(manager->GetAllLoadingUIFormSerialIds().empty());
  Frame();
  EXPECT_FALSE(manager->HasUIForm(cancelled));
  EXPECT_FALSE(manager->HasUIForm(a));
  EXPECT_FALSE(manager->HasUIForm(b));
  // A cancelled open leaves no trace: no hook runs, and neither a success nor a failure is
  // reported.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(sink.Count(LogLevel::Error), 0u);

  // An open completing in the same update may still cancel one queued behind it.
  const int first = manager->OpenUIForm(Probe, "Default");
  // Both opens are waiting when the frame begins, and the first one's success handler runs before
  // the second has its turn.
  const int second = manager->OpenUIForm(Other, "Default");
  onSuccess = [&](const OpenUIFormSuccessEventArgs& e) {
    if (e.UIForm->GetSerialId() == first) {
      EXPECT_TRUE(manager->IsLoadingUIForm(second));
      manager->CloseUIForm(second);
    }
  };
  Frame();
  EXPECT_TRUE(manager->HasUIForm(first));
  EXPECT_FALSE(manager->HasUIForm(second));
  EXPECT_EQ(successes, (Strings{std::to_string(first) + " UI/UIForms/Probe.template -"}));
}

TEST_F(UIManagerTest, ClosesAskedForDuringTheUpdateWaitForTheEndOfTheWalk) {
  const int below = OpenNow(Probe, "Default");
  const int above = OpenNow(Other, "Default");
  log.clear();
  // Form 2 is on top and gets its update first, so it asks for the close before form 1 has been
  // reached.
  Logic(above).onUpdate = [&](ProbeForm&) { manager->CloseUIForm(below, 4); };
  Frame();
  // The form below still gets this update: the close runs once every form was walked.
  EXPECT_EQ(log, (Strings{"2 update", "1 update", "1 close 4", "2 depth 0 1"}));
  EXPECT_FALSE(manager->HasUIForm(below));

  // A form closing itself from its own update, and one closed by the opener's event handler.
  log.clear();
  // In the next frame form 2 asks to be closed from inside its own update, while the third form
  // opens in that same frame.
  Logic(above).onUpdate = [&](ProbeForm& self) { manager->CloseUIForm(self.GetUIForm()); };
  onSuccess = [&](const OpenUIFormSuccessEventArgs& e) { manager->CloseUIForm(*e.UIForm, 9); };
  const int third = OpenNow(Probe, "Default");
  EXPECT_FALSE(manager->HasUIForm(above));
  EXPECT_FALSE(manager->HasUIForm(third));
  EXPECT_TRUE(manager->GetAllLoadedUIForms().empty());
  // Just the presence of the two closes is checked, so the test does not depend on their order.
  EXPECT_THAT(log, ::testing::Contains("3 close 9"));
  EXPECT_THAT(log, ::testing::Contains("2 close -"));
}

TEST_F(UIManagerTest, CloseAllLoadedClosesEveryGroup) {
  OpenNow(Probe, "Default");
  OpenNow(Probe, "Tips");
  manager->CloseAllLoadedUIForms(8);
  EXPECT_TRUE(manager->GetAllLoadedUIForms().empty());
  EXPECT_THAT(log, ::testing::IsSupersetOf({"1 close 8", "2 close 8"}));
  // Both instances come from the same template, and the pool keeps each of them.
  EXPECT_EQ(manager->PooledCount(), 2u);
}

TEST_F(UIManagerTest, ClosingOrRefocusingWhatIsNotOpenIsALoggedError) {
  manager->CloseUIForm(42);
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "Can not close UI form '42': it is neither open nor loading."));
  const int serialId = OpenNow(Probe, "Default");
  UIForm& form = Form(serialId);
  manager->CloseUIForm(form);
  // The first call closes the form and the second finds it closed. The reference can still be used
  // because the instance is in the pool.
  manager->CloseUIForm(form);
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "Can not close UI form '1' ('UI/UIForms/Probe.template'): it is not open."));
  manager->RefocusUIForm(form);
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "Can not refocus UI form '1' ('UI/UIForms/Probe.template'): it is not open."));
  // The refused second close has not run the close hook again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "1 close -"), 1);
}

TEST_F(UIManagerTest, ShutdownClosesEveryFormTopDownAndDestroysTheInstances) {
  const std::size_t emptyWorld = world.ObjectCount();
  g_LogFormUpdates = false;
  OpenNow(Probe, "Default");
  OpenNow(Other, "Default", true);
  // Together with the next line this gives the shutdown each state to deal with: two open forms,
  // one kept in the pool and one still loading.
  manager->CloseUIForm(OpenNow(Other, "Tips"));
  manager->OpenUIForm(Probe, "Default");
  log.clear();
  modules.Shutdown();
  // Form 1 was paused by form 2 but gets no resume or reveal on the way down, just its close. The
  // pooled form 3 was closed before and hears nothing more.
  EXPECT_EQ(log, (Strings{"2 close - shutdown", "1 close - shutdown"}));
  EXPECT_TRUE(manager->GetAllLoadedUIForms().empty());
  EXPECT_TRUE(manager->GetAllLoadingUIFormSerialIds().empty());
  EXPECT_EQ(manager->PooledCount(), 0u);
  Frame();
  EXPECT_EQ(world.ObjectCount(), emptyWorld);
}

TEST_F(UIManagerTest, AFormDestroyedBehindTheManagersBackIsForgotten) {
  const int serialId = OpenNow(Probe, "Default");
  // The object is destroyed directly in the world, so no close goes through the manager; it finds
  // out during the next Frame().
  world.Destroy(Form(serialId).GetObject());
  Frame();
  EXPECT_TRUE(sink.Contains(
      LogLevel::Warning, "UI form '1' ('UI/UIForms/Probe.template') was destroyed outside the UI manager."));
  EXPECT_FALSE(manager->HasUIForm(serialId));
  // The group must drop its entry too, or it would go on holding a form that no longer exists.
  EXPECT_EQ(manager->GetUIGroup("Default")->UIFormCount(), 0u);
  const int again = OpenNow(Probe, "Default");
  EXPECT_TRUE(manager->HasUIForm(again));
}

// Bad input --------------------------------------------------------------------------------

TEST_F(UIManagerTest, FailedOpensSayWhatFailedAndLeaveNothingBehind) {
  // The text ends after ten characters, so the error is reported at column 11, where a value
  // should have begun.
  reader.Add("UI/UIForms/Broken.template", R"({ "name": )");
  reader.Add("UI/UIForms/List.template", R"([ "not", "an", "object" ])");
  reader.Add("UI/UIForms/Anonymous.template", R"({ "name": "Anonymous" })");
  // A "logic" that is not text is treated like a missing one, so this row shares its reason with
  // the one above.
  reader.Add("UI/UIForms/NumberLogic.template", R"({ "logic": 5 })");
  reader.Add("UI/UIForms/Ghost.template", R"({ "logic": "Ghost", "children": [ { "name": "Panel" } ] })");
  // The faulty component sits in the second child, after a valid one, so the object count at the
  // end of each row would show anything left from a form built in part.
  reader.Add("UI/UIForms/BadPart.template", R"({ "logic": "Probe",
    "children": [ { "name": "Panel" }, { "name": "Sparkle", "components": [ { "type": "Sparkles" } ] } ] })");
  const std::string noLogic = "its layout names no logic class (a \"logic\" text at its top).";
  struct Case {
    const char* asset;
    const char* group;
    std::string reason;  // after "Can not open UI form '<asset>': "
  };
  const Case cases[] = {
      {Probe, "Nowhere", "UI group 'Nowhere' does not exist."},
      {"UI/UIForms/Missing.template", "Default",
       "can not read it: file 'UI/UIForms/Missing.template' does not exist"},
      {"UI/UIForms/Broken.template", "Default",
       "UI/UIForms/Broken.template: malformed JSON at line 1, column 11"},
      {"UI/UIForms/List.template", "Default", "UI/UIForms/List.template: expected a JSON object at the top"},
      {"UI/UIForms/Anonymous.template", "Default", noLogic},
      {"UI/UIForms/NumberLogic.template", "Default", noLogic},
      {"UI/UIForms/Ghost.template", "Default", "logic class 'Ghost' is not registered."},
      {"UI/UIForms/BadPart.template", "Default", "Unknown component type 'Sparkles'"},
  };
  const std::size_t emptyWorld = world.ObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    // Each row expects exactly one failure and one error, so what the row before left has to go
    // first.
    failures.clear();
    sink.Clear();
    // Even a request that is bound to fail gets a serial id, which is how the failure event names
    // it.
    const int serialId = manager->OpenUIForm(c.asset, c.group, true, 9);
    Frame();
    EXPECT_FALSE(manager->HasUIForm(serialId));
    EXPECT_FALSE(manager->IsLoadingUIForm(serialId));
    const std::string prefix = "Can not open UI form '" + std::string(c.asset) + "': ";
    ASSERT_EQ(failures.size(), 1u);
    // A failure text is the serial id, asset, group and user data, followed by the message.
    EXPECT_THAT(failures[0], ::testing::StartsWith(std::to_string(serialId) + " " + c.asset + " " + c.group +
                                                   " 9: " + prefix));
    EXPECT_THAT(failures[0], HasSubstr(c.reason));
    // The event carries the very text that was logged.
    ASSERT_EQ(sink.Count(LogLevel::Error), 1u);
    EXPECT_THAT(sink.Lines().back().message, ::testing::StartsWith(prefix));
    EXPECT_THAT(failures[0], ::testing::EndsWith(": " + sink.Lines().back().message));
    // Compared in each row with the count from before the loop, so leftovers of a single row are
    // noticed there.
    EXPECT_EQ(world.ObjectCount(), emptyWorld);
  }
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager->PooledCount(), 0u);

  // The manager goes on working for everything else.
  const int serialId = OpenNow(Probe, "Default");
  EXPECT_TRUE(manager->HasUIForm(serialId));
}

TEST_F(UIManagerTest, WithoutAnInstantiatorOpensFailClearly) {
  // A missing instantiator has to end in an ordinary failed open with a logged reason.
  manager->SetInstantiator(nullptr);
  OpenNow(Probe, "Default");
  EXPECT_TRUE(sink.Contains(
      LogLevel::Error, "Can not open UI form 'UI/UIForms/Probe.template': no template instantiator is set."));
}

// Operations -------------------------------------------------------------------------------

TEST_F(UIManagerTest, WidgetsCallTheLogicOperationTheyName) {
  const int serialId = OpenNow(Probe, "Default");
  g_LogFormUpdates = false;
  log.clear();
  auto* button = Child(serialId, "Panel/StartButton")->GetComponent<Engine::Button>();
  EXPECT_TRUE(button->Click());
  // Inactive widgets are bound as well.
  Child(serialId, "Panel/SoundToggle")->GetComponent<Engine::Toggle>()->SetIsOn(true);
  // The result tells whether the logic has an operation of that name.
  EXPECT_TRUE(Logic(serialId).CallOperation("OnStart"));
  EXPECT_FALSE(Logic(serialId).CallOperation("OnNothing"));
  // The last word tells where a call came from: the name of the button, the new state of the
  // toggle, or "script" for the direct call.
  EXPECT_EQ(log, (Strings{"1 op OnStart StartButton", "1 op OnSwitch on", "1 op OnStart script"}));

  // A reused instance keeps its single binding.
  manager->CloseUIForm(serialId);
  const int again = OpenNow(Probe, "Default");
  // The same address shows that the reopened form has the very button of the first opening, which
  // is why the older pointer can be clicked below.
  EXPECT_EQ(&Child(again, "Panel/StartButton")->GetComponent<Engine::Button>()->OnClick(),
            &button->OnClick());
  log.clear();
  button->Click();
  // A second binding made on reopening would log this line twice.
  EXPECT_EQ(log, (Strings{"2 op OnStart StartButton"}));
  EXPECT_EQ(sink.Count(LogLevel::Error), 0u);
}

TEST_F(UIManagerTest, AWidgetNamingAnUnknownOperationIsReportedOnce) {
  reader.Add("UI/UIForms/Dead.template", R"({ "logic": "Probe", "children": [ { "name": "Panel", "children": [
    { "name": "DeadButton", "components": [ { "type": "Button", "onClick": "OnMissing" } ] } ] } ] })");
  const int serialId = OpenNow("UI/UIForms/Dead.template", "Default");
  // The bad name costs the form just that one button's action.
  ASSERT_TRUE(manager->HasUIForm(serialId));  // the form itself is fine
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "UI form 'UI/UIForms/Dead.template': button 'Panel/DeadButton' calls operation "
                            "'OnMissing', which form logic 'Probe' does not have."));
  auto* button = Child(serialId, "Panel/DeadButton")->GetComponent<Engine::Button>();
  g_LogFormUpdates = false;
  log.clear();
  button->Click();
  manager->CloseUIForm(serialId);
  const int again = OpenNow("UI/UIForms/Dead.template", "Default");
  button->Click();
  // Two clicks and a reopening have added nothing to the single error from the first opening.
  EXPECT_EQ(sink.Count(LogLevel::Error), 1u);

  // The name is looked up at each call, so an operation registered later is found.
  Logic(again).RegisterOperation("OnMissing", [&] { log.push_back("late operation"); });
  button->Click();
  // The two clicks before the registration left no line; the third runs the new operation. The
  // reopened form shows no init, so the button is still the one bound at first.
  EXPECT_EQ(log, (Strings{"1 close -", "2 open -", "2 depth 0 1", "late operation"}));
}

}  // namespace
}  // namespace Framework
