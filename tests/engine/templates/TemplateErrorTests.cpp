/*
 * Feeds bad template text to the builder and requires an exact message, a null root and an
 * unchanged world. One parameterised test runs a table of cases, each supplying the main file's
 * text while fixed helper files serve the include and cycle cases. Further tests cover two
 * separate depth limits, one on nested objects and one on raw JSON brackets, and the teardown of
 * components attached before a later entry failed. Messages are compared whole, so a change of
 * wording, pointer or column in the library must be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/templates/Marker.h"
#include "engine/templates/TemplateBuiltins.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateTestSupport.h"

namespace TemplateTest {
namespace {

constexpr std::string_view Path = "Entities/Player.template";

// Both views point at string literals, which live for the whole program, so gtest can copy the
// cases freely. A case made from a temporary std::string would dangle before the test ran.
struct ErrorCase {
  std::string_view text;  // of Entities/Player.template
  std::string_view expected;
};

class TemplateErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Each case gets its own world and library, so no cached asset or leftover object carries over.
// The failures in the table range from parsing to resolving references after the tree is built,
// and all must end in the same state.
TEST_P(TemplateErrorTest, NamesTheFileAndThePlaceAndLeavesNothingBuilt) {
  World world;
  Object& holder = world.CreateObject("Holder");
  // Gives the cleanup something to spare: the holder must end with exactly this child, so both a
  // leftover root and a removal that goes too far are caught.
  world.CreateObject("Child", &holder);
  const std::size_t before = world.ObjectCount();

  MemoryFiles files;
  files.files[std::string(Path)] = std::string(GetParam().text);
  // The input ends right after its only character, which is why the case that includes this file
  // expects the syntax error at column 2.
  files.files["Entities/Broken.template"] = "{";
  // The first Probe is valid and comes before the failing one, so the error arises inside a nested
  // file with part of the tree already built. The message names this file first, then the entry
  // that included it.
  files.files["Entities/Bad.template"] =
      R"({"children": [{"components": [{"type": "Probe"}, {"type": "Probe", "radius": true}]}]})";
  // Closes a two-step loop: when the main text includes this file the chain is Player, A, Player,
  // and the cycle is reported at the entry in A.
  files.files["Entities/A.template"] = R"({"children": [{"template": "Entities/Player.template"}]})";
  const ComponentRegistry registry = MakeRegistry();
  TemplateLibrary library(files.Loader());

  const InstantiateResult result = library.Instantiate(Path, world, &holder, registry);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.root, nullptr);
  EXPECT_EQ(result.error, GetParam().expected);
  EXPECT_EQ(world.ObjectCount(), before);
  EXPECT_EQ(holder.GetTransform().GetChildCount(), 1u);
}

// Some values sit just past a rule: 3000000000 is whole but above 2147483647, the largest 32-bit
// int, and #12345 is one digit short of #rrggbb. In the last case the stray brace is the 14th
// character, hence column 14. A message adds the component type in brackets once that type is
// known, and has no pointer when the top object itself is at fault. Entries that build before the
// bad one are what exercise the cleanup, so keep them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        ErrorCase{R"({"children": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Foo"}]}]})",
                  "Entities/Player.template: /children/0/components/1: Unknown component type 'Foo'"},
        ErrorCase{
            R"({"children": [{"components": [{"type": "Probe"}, {"type": "Probe", "radius": "big"}]}]})",
            "Entities/Player.template: /children/0/components/1 (Probe) field 'radius': expected a number"},
        ErrorCase{R"({"components": [{"type": "Probe", "count": 1.5}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'count': expected an integer"},
        ErrorCase{R"({"components": [{"type": "Probe", "count": 3000000000}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'count': expected an integer"},
        ErrorCase{R"({"components": [{"type": "Probe", "flag": "yes"}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'flag': expected true or false"},
        ErrorCase{R"({"components": [{"type": "Probe", "mesh": 3}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'mesh': expected a string"},
        ErrorCase{R"({"components": [{"type": "Probe", "size": [1]}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'size': expected [x, y]"},
        ErrorCase{R"({"components": [{"type": "Probe", "center": [1, 2, "3"]}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'center': expected [x, y, z]"},
        ErrorCase{R"({"components": [{"type": "Probe", "color": "#12345"}]})",
                  "Entities/Player.template: /components/0 (Probe) field 'color': expected a color "
                  "(\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])"},
        ErrorCase{
            R"({"components": [{"type": "Probe", "names": ["a", 1]}]})",
            "Entities/Player.template: /components/0 (Probe) field 'names': expected a list of strings"},
        ErrorCase{
            R"({"components": [{"type": "Probe", "weights": "heavy"}]})",
            "Entities/Player.template: /components/0 (Probe) field 'weights': expected a list of numbers"},
        ErrorCase{R"({"components": [{"radius": 1}]})",
                  "Entities/Player.template: /components/0 field 'type': expected a component type name"},
        ErrorCase{R"({"components": [3]})",
                  "Entities/Player.template: /components/0: expected a component entry"},
        ErrorCase{R"({"components": {"type": "Probe"}})",
                  "Entities/Player.template: field 'components': expected a list of component entries"},
        ErrorCase{
            R"({"children": [{"children": {}}]})",
            "Entities/Player.template: /children/0 field 'children': expected a list of object entries"},
        ErrorCase{R"({"children": [{}, 1]})",
                  "Entities/Player.template: /children/1: expected an object entry"},
        ErrorCase{R"({"layer": "Nope"})", "Entities/Player.template: field 'layer': unknown layer 'Nope'"},
        ErrorCase{
            R"({"children": [{"layer": 40}]})",
            "Entities/Player.template: /children/0 field 'layer': expected a layer name or a number 0..31"},
        ErrorCase{R"({"children": [{"position": [1, 2]}]})",
                  "Entities/Player.template: /children/0 field 'position': expected [x, y, z]"},
        ErrorCase{R"({"rotation": 90})", "Entities/Player.template: field 'rotation': expected [x, y, z]"},
        ErrorCase{R"({"scale": "big"})",
                  "Entities/Player.template: field 'scale': expected a number or [x, y, z]"},
        ErrorCase{R"({"name": 5})", "Entities/Player.template: field 'name': expected a string"},
        ErrorCase{R"({"children": [{"tag": null}]})",
                  "Entities/Player.template: /children/0 field 'tag': expected a string"},
        ErrorCase{R"({"active": "no"})", "Entities/Player.template: field 'active': expected true or false"},
        ErrorCase{R"({"children": [{"name": "A", "childs": []}]})",
                  "Entities/Player.template: /children/0: unknown field 'childs'"},
        ErrorCase{
            R"({"components": [{"type": "Probe", "target": "Model/Nose"}], "children": [{"name": "Model"}]})",
            "Entities/Player.template: /components/0 (Probe): no object at path 'Model/Nose'"},
        ErrorCase{R"({"components": [{"type": "Refuses"}]})",
                  "Entities/Player.template: /components/0 (Refuses): could not be added"},
        ErrorCase{R"({"components": [{"type": "Throws", "value": "x"}]})",
                  "Entities/Player.template: /components/0 (Throws): failed: "
                  "[json.exception.type_error.302] type must be number, but is string"},
        ErrorCase{
            R"({"components": [{"type": "NeedsAsset", "controller": "Entities/M.controller"}]})",
            "Entities/Player.template: /components/0 (NeedsAsset): can not read 'Entities/M.controller': "
            "not found"},
        ErrorCase{
            R"({"children": [{"template": "Entities/None.template"}]})",
            "Entities/Player.template: /children/0 field 'template': can not read 'Entities/None.template': "
            "not found"},
        ErrorCase{R"({"children": [{"template": 3}]})",
                  "Entities/Player.template: /children/0 field 'template': expected a template path"},
        ErrorCase{
            R"({"children": [{"template": "Entities/Broken.template"}]})",
            "Entities/Player.template: /children/0 field 'template': Entities/Broken.template: malformed "
            "JSON "
            "at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected "
            "string literal"},
        ErrorCase{R"({"children": [{}, {"template": "Entities/Bad.template"}]})",
                  "Entities/Bad.template: /children/0/components/1 (Probe) field 'radius': expected a number "
                  "(included from Entities/Player.template: /children/1)"},
        ErrorCase{
            R"({"children": [{"template": "Entities/Player.template"}]})",
            "Entities/Player.template: /children/0 field 'template': template cycle Entities/Player.template "
            "-> Entities/Player.template"},
        ErrorCase{
            R"({"children": [{"template": "Entities/A.template"}]})",
            "Entities/A.template: /children/0 field 'template': template cycle Entities/Player.template -> "
            "Entities/A.template -> Entities/Player.template (included from Entities/Player.template: "
            "/children/0)"},
        ErrorCase{"[1, 2]", "Entities/Player.template: expected a JSON object at the top"},
        ErrorCase{R"({"name": "A",})",
                  "Entities/Player.template: malformed JSON at line 1, column 14: syntax error while parsing "
                  "object key - unexpected '}'; expected string literal"}));

// With the top as depth 0, depth 64 still passes and the object at depth 65 is refused. The text
// goes one level further, so the error must name the first object over the limit, not the deepest
// one.
TEST(TemplateErrorDepthTest, RefusesTreesNestedTooDeep) {
  std::string text = R"({"name": "L0")";
  std::string pointer;
  for (int level = 1; level <= 66; ++level) {
    // Each pass leaves an array and an object open, to be closed by the loop below. Brackets reach
    // 1 + 2 * 66 = 133 levels, under the JSON limit of 512, so parsing succeeds and the object
    // limit is what fires.
    text += R"(, "children": [{"name": "L)" + std::to_string(level) + "\"";
    // Ends up with 65 copies of /children/0, the place of the object named L65.
    if (level <= 65) pointer += "/children/0";
  }
  for (int level = 1; level <= 66; ++level) text += "}]";
  text += "}";
  World world;
  const auto asset = Parse("Deep.template", text);
  const InstantiateResult result = Instantiate(*asset, world, nullptr, MakeRegistry(), AssetLoader{});
  EXPECT_EQ(result.error, "Deep.template: " + pointer + ": objects nested deeper than 64 levels");
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(TemplateErrorDepthTest, RefusesJsonNestedTooDeepBeforeAnythingCopiesIt) {
  // A marker copies its entry and a scene keeps its settings: at a hundred thousand levels a
  // copy would overflow the stack.
  struct Case {
    const char* name;
    std::string prefix;  // all on line 1; the brackets follow it
    // Closes what the prefix opened, so the text is well-formed JSON and depth is the only thing
    // the parser can object to.
    std::string suffix;
    bool scene;
  };
  const int levels = 100000;
  ComponentRegistry registry = MakeRegistry();
  // MakeRegistry has no Marker type; it comes from the builtins and is needed by the last tree in
  // this test, which must build.
  RegisterTemplateBuiltins(registry);
  const std::vector<Case> cases = {
      {"marker values", R"({"components": [{"type": "Marker", "data": )", "}]}", false},
      {"scene settings", R"({"settings": )", R"(, "objects": []})", true},
      {"objects", R"({"children": )", "}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels already open before the added brackets: three for the marker case, one for the
    // others. Counting characters works because no prefix has a bracket inside a string.
    const int opened = static_cast<int>(std::count(c.prefix.begin(), c.prefix.end(), '{') +
                                        std::count(c.prefix.begin(), c.prefix.end(), '['));
    const std::string text = c.prefix + std::string(levels, '[') + std::string(levels, ']') + c.suffix;
    const TemplateAsset::ParseResult parsed = TemplateAsset::Parse("Entities/Deep.template", text);
    EXPECT_EQ(parsed.asset, nullptr);
    // The error points at the bracket that opens level MaxNesting + 1, with columns counted from
    // 1. At a limit of 512 the marker prefix has 43 characters and 3 open levels, so its 510th
    // added bracket fails, at column 553; the other two give 13 + 512 = 525.
    const std::size_t column =
        c.prefix.size() + static_cast<std::size_t>(TemplateAsset::MaxNesting + 1 - opened);
    EXPECT_EQ(parsed.error, "Entities/Deep.template: JSON nested deeper than 512 levels at line 1, column " +
                                std::to_string(column));
    MemoryFiles files;
    files.files["Entities/Deep.template"] = text;
    TemplateLibrary library(files.Loader());
    World world;
    if (c.scene) {
      const SceneInstance scene = library.InstantiateScene("Entities/Deep.template", world, 1, registry);
      EXPECT_EQ(scene.error, parsed.error);
    } else {
      const InstantiateResult result =
          library.Instantiate("Entities/Deep.template", world, nullptr, registry);
      EXPECT_EQ(result.error, parsed.error);
    }
    EXPECT_EQ(world.ObjectCount(), 0u);
  }

  // Up to the limit is fine, and brackets inside strings do not count.
  const std::string quoted = "\"" + std::string(levels, '[') + "\\\"{\"";
  // Three levels are open before the data value, so MaxNesting - 3 more reach the limit exactly.
  // The name holds 100000 brackets, which would break the limit if they counted, then an escaped
  // quote that must not end the string.
  const std::string deepest = R"({"components": [{"type": "Marker", "name": )" + quoted + R"(, "data": )" +
                              std::string(TemplateAsset::MaxNesting - 3, '[') +
                              std::string(TemplateAsset::MaxNesting - 3, ']') + "}]}";
  World world;
  const auto asset = Parse("Entities/Deepest.template", deepest);
  ASSERT_NE(asset, nullptr);
  const InstantiateResult result = Instantiate(*asset, world, nullptr, registry, AssetLoader{});
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.root->GetComponent<Marker>()->GetName(), std::string(levels, '[') + "\"{");
}

// Counts through pointers to the test's variables, because the component is gone by the time the
// counts are checked. Both pointers must be set before either method runs, so the factory fills
// them right after adding the component.
struct Sentinel final : Behaviour {
  int* awakes = nullptr;
  int* destroys = nullptr;
  void Awake() override { ++*awakes; }
  void OnDestroy() override { ++*destroys; }
};

TEST(TemplateErrorCleanupTest, ComponentsOfAFailedTreeAreDestroyedWithoutWakingUp) {
  // The counters are declared before the world and so outlive it, which keeps them valid even for
  // a component destroyed by the world's destructor.
  int awakes = 0;
  int destroys = 0;
  ComponentRegistry registry = MakeRegistry();
  registry.Register("Sentinel", [&](Object& object, const FieldReader&) {
    auto& sentinel = object.AddComponent<Sentinel>();
    sentinel.awakes = &awakes;
    sentinel.destroys = &destroys;
    return true;
  });
  // The Sentinels sit on the top and on the first child, ahead of the Probe whose radius fails in
  // the second child. Both are attached when the build stops, hence two destroys, and no awakes
  // because waking waits for the complete tree.
  const auto asset = Parse("Entities/Late.template", R"({
    "components": [{"type": "Sentinel"}],
    "children": [{"components": [{"type": "Sentinel"}]}, {"components": [{"type": "Probe", "radius": "x"}]}]})");
  World world;
  const InstantiateResult result = Instantiate(*asset, world, nullptr, registry, AssetLoader{});
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(awakes, 0);
  EXPECT_EQ(destroys, 2);
  EXPECT_EQ(world.ObjectCount(), 0u);
  world.Step(0.02f);  // nothing pending refers to the removed tree
}

}  // namespace
}  // namespace TemplateTest
