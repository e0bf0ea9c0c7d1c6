/*
 * Steps a small world frame by frame and checks what an Animator does with a controller parsed
 * from JSON: the state it is in, how far it has played and which messages reach the behaviour
 * beside it. The fixture tests share one controller text, and one receiver that notes each message
 * with its frame number. Parameters are set between steps, a step then advances the animator,
 * fires the clip events it passed and takes transitions. The last tests leave the fixture and look
 * at events nobody answers and at the errors Parse gives for broken text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Step sizes and event times are powers of two so that "the frame an event fires in" does
// not depend on rounding. Sixteen frames make one second.
constexpr float Dt = 0.0625f;
// Must stay 1 / Dt (1 / 0.0625 = 16); the frame counts in the tests below are worked out from it.
constexpr int FramesPerSecond = 16;

// The events of Loop are listed out of time order on purpose, since the tests expect them to fire
// as Begin, Quarter, End. The defaults keep Idle still: Speed 0.25 is not above 0.5, and Level 1
// is neither 3, above 5 nor below 0. States without a clip have no way out except the any-state
// transition to Dead, so a test that lands in one stays there.
constexpr const char* ControllerText = R"({
  "parameters": [
    {"name": "Pickup", "type": "trigger"},
    {"name": "Die", "type": "trigger"},
    {"name": "Swim", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0.25},
    {"name": "Level", "type": "int", "default": 1}
  ],
  "clips": [
    {"name": "Loop", "length": 1, "loop": true, "events": [
      {"time": 1, "function": "End"},
      {"time": 0.25, "function": "Quarter", "float": 2.5},
      {"time": 0, "function": "Begin"}]},
    {"name": "Bite", "length": 0.5, "events": [{"time": 0.5, "function": "Done"}]}
  ],
  "states": [
    {"name": "Idle", "clip": "Loop"},
    {"name": "Attack", "clip": "Bite"},
    {"name": "Swim"}, {"name": "Run"}, {"name": "Level3"}, {"name": "High"}, {"name": "Low"}, {"name": "Dead"}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Pickup"}]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Swim", "conditions": [{"parameter": "Swim", "mode": "equals", "value": true}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]},
    {"from": "Idle", "to": "Level3", "conditions": [{"parameter": "Level", "mode": "equals", "value": 3}]},
    {"from": "Idle", "to": "High", "conditions": [{"parameter": "Level", "mode": "greater", "value": 5}]},
    {"from": "Idle", "to": "Low", "conditions": [{"parameter": "Level", "mode": "less", "value": 0}]},
    {"anyState": true, "to": "Dead", "conditions": [{"parameter": "Die"}]}
  ]
})";

// Uses EXPECT because ASSERT can not be used in a function that returns a value. A failed parse
// therefore shows its error text and hands a null controller on to the caller.
std::shared_ptr<const AnimatorController> TestController() {
  std::string error;
  auto controller = AnimatorController::Parse(ControllerText, "Test.controller", &error);
  EXPECT_NE(controller, nullptr) << error;
  return controller;
}

// The defaulted comparison lets a test compare whole vectors, floats exactly. That works because
// the arguments in the controller text, such as 2.5, have an exact binary form.
struct Received {
  std::int64_t frame;
  std::string method;
  std::optional<float> argument;
  bool operator==(const Received&) const = default;
};

// Records every message with the frame it arrived in; `onMessage` lets a test react.
class Receiver : public Behaviour {
 public:
  explicit Receiver(std::vector<Received>& log) : m_Log(log) {}
  // Returning false tells the sender that this behaviour did not handle the message, and nothing
  // is recorded then.
  bool OnMessage(std::string_view method, std::optional<float> argument) override {
    if (method == "Unhandled") return false;
    m_Log.push_back({GetWorld().GetTime().frameCount, std::string(method), argument});
    // Called after the record is stored, so a message whose reaction removes the animator or
    // destroys the object still shows up in the log.
    if (onMessage) onMessage(method);
    return true;
  }
  std::function<void(std::string_view)> onMessage;

 private:
  std::vector<Received>& m_Log;
};

// Collects warnings and errors for the length of a scope. The sink holds a pointer to this object,
// so the capture must stay where it was built, and the destructor must take the sink out again. It
// installs an empty sink instead of the previous one, so two captures must not overlap.
class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) lines.emplace_back(text);
    });
  }
  ~LogCapture() { SetLogSink({}); }
  std::vector<std::string> lines;
};

// Members are built in the order they are declared, and each needs the ones above it: the receiver
// takes a reference to the vector, the animator sits on the model. Teardown runs the other way
// round, so `received` is gone before the world destroys its components. Receiver must therefore
// not write to its log from a teardown hook.
struct AnimatorFixture : ::testing::Test {
  World world;
  Object& model = world.CreateObject("Model");
  std::vector<Received> received;
  Receiver& receiver = model.AddComponent<Receiver>(received);
  Animator& animator = model.AddComponent<Animator>(TestController());

  // Drops frame and argument for tests in which just the order of the messages matters.
  std::vector<std::string> Methods() const {
    std::vector<std::string> names;
    for (const Received& r : received) names.push_back(r.method);
    return names;
  }
};

TEST_F(AnimatorFixture, EachParameterKindDrivesItsTransition) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  // The values sit on both sides of each condition. Speed 0.5 stays in Idle because "greater" is
  // strict, and Level 4 stays there because it is not 3, not above 5 and not below 0.
  const std::vector<Case> cases = {
      {"trigger", [](Animator& a) { a.SetTrigger("Pickup"); }, "Attack"},
      {"bool", [](Animator& a) { a.SetBool("Swim", true); }, "Swim"},
      {"float above", [](Animator& a) { a.SetFloat("Speed", 0.75f); }, "Run"},
      {"float not above", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
      {"int equals", [](Animator& a) { a.SetInteger("Level", 3); }, "Level3"},
      {"int greater", [](Animator& a) { a.SetInteger("Level", 6); }, "High"},
      {"int less", [](Animator& a) { a.SetInteger("Level", -1); }, "Low"},
      {"int matching nothing", [](Animator& a) { a.SetInteger("Level", 4); }, "Idle"},
      {"any state", [](Animator& a) { a.SetTrigger("Die"); }, "Dead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the controller anew also restarts the default state at time 0. Without it the second
    // case would begin in Attack, where the Idle transitions do not apply.
    animator.SetController(TestController());  // back to the defaults
    c.set(animator);
    world.Step(Dt);
    EXPECT_EQ(animator.GetCurrentStateName(), c.expected);
    // A state entered by a transition starts at 0; Idle (1 s long) kept playing.
    EXPECT_EQ(animator.GetNormalizedTime(), std::string_view(c.expected) == "Idle" ? Dt : 0.0f);
  }
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionItFires) {
  animator.SetTrigger("Pickup");
  animator.SetTrigger("Pickup");  // setting twice still means one attack
  world.Step(Dt);
  ASSERT_TRUE(animator.IsInState("Attack"));
  // A trigger can be read like a bool: true while it waits, false once a transition has used it
  // up.
  EXPECT_FALSE(animator.GetBool("Pickup"));
  const int biteFrames = FramesPerSecond / 2;  // the bite lasts 0.5 s and leaves on exit time
  for (int i = 0; i < biteFrames; ++i) world.Step(Dt);
  EXPECT_TRUE(animator.IsInState("Idle"));
  // Had the two SetTrigger calls been counted, a second attack would start in the first of these
  // frames. Half a second in Idle shows that nothing was left over.
  for (int i = 0; i < biteFrames; ++i) world.Step(Dt);
  EXPECT_TRUE(animator.IsInState("Idle"));

  // A trigger no transition of the current state uses waits until one can take it.
  animator.Play("Attack");
  // Attack leaves on exit time alone, so the trigger stays set for the eight frames of the bite.
  // The eighth frame goes to Idle and stops there, since one step does not chain a second
  // transition. The ninth frame takes the waiting trigger back into Attack.
  animator.SetTrigger("Pickup");
  for (int i = 0; i < biteFrames; ++i) world.Step(Dt);
  EXPECT_TRUE(animator.IsInState("Idle"));
  world.Step(Dt);
  EXPECT_TRUE(animator.IsInState("Attack"));

  // Die from any state does not restart itself while it plays.
  animator.SetTrigger("Die");
  // The first step enters Dead at 0 and the second plays it to 0.0625. The step after the second
  // Die reaches 0.125, where a restart would have put the time back to 0. Dead has no clip, and
  // its normalized time runs as if it were one second long.
  world.Step(Dt);
  world.Step(Dt);
  EXPECT_TRUE(animator.IsInState("Dead"));
  animator.SetTrigger("Die");
  world.Step(Dt);
  EXPECT_EQ(animator.GetNormalizedTime(), 2 * Dt);
}

TEST_F(AnimatorFixture, PlayJumpsAtOnceAndUnknownNamesWarnOnce) {
  LogCapture log;
  // No step is needed: state and normalized time change inside the call.
  animator.Play("Attack", 0.5f);
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_EQ(animator.GetNormalizedTime(), 0.5f);

  animator.Play("Fly");
  animator.Play("Fly");
  // The warning is given once for the name, not once for each value, so the second call with 2.0
  // adds no line. An unknown state or a parameter of the wrong kind leaves the animator in the
  // state it was in.
  animator.SetFloat("Pickup", 1.0f);  // exists, but not as a float
  animator.SetFloat("Pickup", 2.0f);
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "Animator on 'Model': controller 'Test.controller' has no state 'Fly'.",
                "Animator on 'Model': controller 'Test.controller' has no float parameter 'Pickup'.",
            }));
}

TEST_F(AnimatorFixture, LoopingEventsFireOncePerPassInTheirFrame) {
  // Twenty frames play 1.25 s, so the last one ends exactly on the quarter mark of the second
  // pass. An event fires in the frame that reaches its time, not in the one after it.
  for (int frame = 0; frame < 20; ++frame) world.Step(Dt);
  // Frame n covers (n-1)/16 .. n/16 seconds; the start of the state counts in frame 1, and
  // at the wrap the end of one pass comes before the start of the next.
  EXPECT_EQ(received, (std::vector<Received>{{1, "Begin", std::nullopt},
                                             {4, "Quarter", 2.5f},
                                             {16, "End", std::nullopt},
                                             {16, "Begin", std::nullopt},
                                             {20, "Quarter", 2.5f}}));
}

TEST_F(AnimatorFixture, OneLargeStepFiresEveryPassedEventInOrder) {
  // The 2.625 s hold two full passes of three events each and a third pass cut off after Quarter,
  // which makes eight messages.
  animator.SetSpeed(42.0f);  // one frame of 1/16 s plays 2.625 s of the loop
  world.Step(Dt);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Begin", "Quarter", "End", "Begin", "Quarter", "End",
                                                 "Begin", "Quarter"}));

  // A clip that does not loop fires its events once, however far the play head runs.
  received.clear();
  animator.Play("Attack");
  // The step runs far past the 0.5 s of the bite, so the exit transition is taken in the same
  // frame. Idle's Begin is not among the messages: a state entered at the end of a step fires its
  // start events in the next one.
  world.Step(Dt);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Done"}));
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// Past 2^53 seconds in a state a double can no longer count single loops; a frame still ends
// and fires a bounded number of events.
TEST_F(AnimatorFixture, AStateTimeBeyondDoublePrecisionStillEndsTheFrame) {
  // One frame now adds about 6.25e16 s, while 2^53 is about 9.0e15. Neighbouring doubles are 8
  // apart at that size, so a loop that adds one pass at a time would never move on.
  animator.SetSpeed(1e18f);
  for (int frame = 0; frame < 3; ++frame) world.Step(Dt);
  EXPECT_FALSE(received.empty());
  EXPECT_LE(received.size(), 3u * 1001u * 3u);  // frames x most passes per frame x events per pass
}

TEST_F(AnimatorFixture, DisabledOrInactiveAnimatorStandsStill) {
  world.Step(Dt);
  received.clear();
  animator.SetEnabled(false);
  world.Step(Dt);
  // The object is switched off before the component is switched on again, so the animator is held
  // still first by its own flag and then by its object's, with no running frame in between.
  model.SetActive(false);
  animator.SetEnabled(true);
  world.Step(Dt);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(animator.GetNormalizedTime(), Dt);
  EXPECT_TRUE(received.empty());

  // It goes on from where it stood: the quarter mark is three frames away.
  model.SetActive(true);
  // From 0.0625 these frames reach 0.125 and 0.1875, and the third reaches 0.25, where Quarter
  // fires. Begin does not come again, because waking up does not re-enter the state.
  world.Step(Dt);
  world.Step(Dt);
  EXPECT_TRUE(received.empty());
  world.Step(Dt);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Quarter"}));
}

TEST_F(AnimatorFixture, ReceiverMayRemoveTheAnimatorDuringItsEvents) {
  animator.SetSpeed(42.0f);
  receiver.onMessage = [&](std::string_view method) {
    // This runs while the animator is still sending the eight events of the frame. It has to
    // notice its own removal after each message, and the test must not touch the fixture's
    // `animator` reference from here on.
    if (method == "Quarter") model.RemoveComponent(animator);
  };
  world.Step(Dt);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Begin", "Quarter"}));
  world.Step(Dt);
  EXPECT_EQ(model.GetComponent<Animator>(), nullptr);
}

TEST_F(AnimatorFixture, ADoomedObjectGetsNoFurtherEvents) {
  struct Case {
    const char* name;
    bool destroyBeforeTheAnimators;  // by a behaviour's Update, or by the receiver of an event
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{"destroyed earlier in the frame", true, {}},
                        Case{"destroyed by an event", false, {"Begin", "Quarter"}}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, since destroying the object would otherwise leave nothing for
    // the next case.
    World local;
    Object& object = local.CreateObject("Monster");
    std::vector<Received> got;
    Receiver& r = object.AddComponent<Receiver>(got);
    Animator& a = object.AddComponent<Animator>(TestController());
    a.SetSpeed(42.0f);  // one frame passes eight events
    if (c.destroyBeforeTheAnimators) {
      // The request comes before the step, so the object is already doomed when the animators run,
      // and not even Begin is sent.
      local.Destroy(object);
    } else {
      r.onMessage = [&](std::string_view method) {
        // Quarter is the second of the eight events. The remaining six are dropped, although the
        // object itself stays in memory until the end of the frame.
        if (method == "Quarter") local.Destroy(object);
      };
    }
    local.Step(Dt);
    std::vector<std::string> methods;
    for (const Received& g : got) methods.push_back(g.method);
    EXPECT_EQ(methods, c.expected);
    EXPECT_EQ(local.ObjectCount(), 0u);
  }
}

TEST_F(AnimatorFixture, PlayFromAnUpdateFiresTheStartEventsInTheSameFrame) {
  // Asks for Play from inside the frame, as game code does, and clears its flag so that the
  // following frames do not restart the state.
  struct Player : Behaviour {
    Animator* animator = nullptr;
    bool play = false;
    void Update() override {
      if (play) animator->Play("Idle", 0.25f);
      play = false;
    }
  };
  Player& player = model.AddComponent<Player>();
  player.animator = &animator;
  world.Step(Dt);
  received.clear();
  player.play = true;
  // Update runs before the animator advances, so this same step plays Idle from 0.25 to 0.3125.
  // Begin at 0 lies before the starting point and is left out.
  world.Step(Dt);  // Play at the quarter mark: its event counts as passed
  EXPECT_EQ(received, (std::vector<Received>{{2, "Quarter", 2.5f}}));
  EXPECT_EQ(animator.GetNormalizedTime(), 0.25f + Dt);
}

TEST_F(AnimatorFixture, UnevenFramesOverManyLoopsFireEachEventOncePerPass) {
  animator.SetSpeed(1.7f);
  // A fixed seed gives the same frame lengths on each run.
  Random random(7);
  double played = 0.0;
  for (int i = 0; i < 2000; ++i) {
    const float dt = random.Range(0.005f, 0.05f);
    world.Step(dt);
    played += static_cast<double>(dt) * static_cast<double>(1.7f);  // as the animator sums it
  }
  // Leaving Idle would end the loop and make the counts below meaningless.
  ASSERT_TRUE(animator.IsInState("Idle"));
  const auto count = [&](std::string_view method) {
    return std::count_if(received.begin(), received.end(),
                         [&](const Received& r) { return r.method == method; });
  };
  const double passes = std::floor(played);  // the clip is one second long
  ASSERT_GT(passes, 50.0);
  // The start of the first pass counts, hence one more Begin than full passes. With 93.1 s played,
  // for example, that is 94 Begin and 93 End, and Quarter comes to floor(92.85) + 1 = 93, because
  // the last pass has not reached its quarter mark.
  EXPECT_EQ(count("Begin"), static_cast<long>(passes) + 1);
  EXPECT_EQ(count("End"), static_cast<long>(passes));
  EXPECT_EQ(count("Quarter"), static_cast<long>(std::floor(played - 0.25)) + 1);
}

TEST(AnimatorEvents, MissingReceiverIsNotAnError) {
  LogCapture log;
  World world;
  Object& object = world.CreateObject("NoReceiver");
  auto controller = AnimatorController::Parse(
      R"({"clips": [{"name": "c", "length": 0.5, "events": [{"time": 0, "function": "Unhandled"}]}],
          "states": [{"name": "s", "clip": "c"}]})",
      "Bare.controller");
  ASSERT_NE(controller, nullptr);
  // The object has no behaviour that could take the message. The event at time 0 fires in the
  // first step, finds no taker and must leave the log empty.
  object.AddComponent<Animator>(controller);
  world.Step(Dt);
  EXPECT_TRUE(log.lines.empty());
}

TEST(AnimatorController, BrokenTextNamesTheFileAndThePlace) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Each message starts with the file name, followed by the path to the offending value or the
  // position in the text. The number cases step just outside a type: 5000000000 does not fit an
  // int, and 1e39 fits a double but not a float. In the nesting case the outer brace is level 1
  // and 11 characters come before the first bracket, so the 512th bracket, at column 11 + 512 =
  // 523, opens level 513.
  const std::vector<Case> cases = {
      {R"({"states": [)", "M.controller: parse error at line 1, column 13"},
      {R"([1])", "M.controller: /: expected an object"},
      {R"({})", "M.controller: /states: a controller needs at least one state"},
      {R"({"states": [{"name": "a", "clip": "Nope"}]})", "M.controller: /states/0/clip: no clip 'Nope'"},
      {R"({"states": [{"name": "a"}, {"name": "a"}]})", "M.controller: /states/1/name: duplicate 'a'"},
      {R"({"states": [{"name": "a", "speed": "fast"}]})", "M.controller: /states/0/speed: expected a number"},
      {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 2, "function": "F"}]}], "states": [{"name": "a"}]})",
       "M.controller: /clips/0/events/0/time: outside the clip"},
      {R"({"parameters": [{"name": "p", "type": "double"}], "states": [{"name": "a"}]})",
       "M.controller: /parameters/0/type: unknown type 'double'"},
      {R"({"parameters": [{"name": "p", "type": "float"}], "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "p", "mode": "equals", "value": 1}]}]})",
       "M.controller: /transitions/0/conditions/0/mode: a float takes 'greater' or 'less'"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "hasExitTime": true}]})",
       "M.controller: /transitions/0/to: no state 'b'"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
       "M.controller: /transitions/0: a transition needs conditions or an exit time"},
      {R"({"states": [{"name": "a"}], "defaultState": "z"})", "M.controller: /defaultState: no state 'z'"},
      {R"({"parameters": [{"name": "n", "type": "int", "default": 5000000000}], "states": [{"name": "a"}]})",
       "M.controller: /parameters/0/default: expected an integer"},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "n", "mode": "equals", "value": -3000000000}]}]})",
       "M.controller: /transitions/0/conditions/0/value: expected an integer"},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "n", "mode": "less", "value": 1.5}]}]})",
       "M.controller: /transitions/0/conditions/0/value: expected an integer"},
      {R"({"clips": [{"name": "c", "length": 1e39}], "states": [{"name": "a"}]})",
       "M.controller: /clips/0/length: expected a finite number"},
      // Too big even for a double: the parser throws something other than a syntax error.
      {R"({"clips": [{"name": "c", "length": 33E633}], "states": [{"name": "a"}]})",
       "M.controller: number overflow parsing '33E633'"},
      // Too deep to walk: refused before it is parsed.
      {"{\"states\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "M.controller: JSON nested deeper than 512 levels at line 1, column 523"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters because the nesting case is over 200000 characters long.
    SCOPED_TRACE(c.text.substr(0, 80));
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.text, "M.controller", &error), nullptr);
    // rfind with position 0 tests for a prefix, so wording that the JSON parser adds after it may
    // vary.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }

  LogCapture log;  // without an error string the reason goes to the log
  EXPECT_EQ(AnimatorController::Parse("{", "Log.controller"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("Log.controller: parse error", 0), 0u) << log.lines[0];
}

}  // namespace
}  // namespace Engine
