/*
 * Works out where one widget of a form layout lands on a screen by building it with the engine's
 * own objects. The layout is parsed, a temporary world gets a screen-sized canvas and a stretched
 * form, and the path is then walked down the JSON, adding one object per name. Siblings are not
 * built. The last object's rectangle is turned into pixels from the top left, and its Image colour
 * is read from the same JSON entry.
 */
#include "ScreenshotLayout.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateValues.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Base/UICanvasScaler.h"

namespace Zavrin::Desktop::Testing {

namespace {

// Gives the first component of that type, or nullptr. The pointer leads into the entry's own JSON,
// so it is good only as long as the parsed layout lives.
const nlohmann::json* ComponentOf(const nlohmann::json& entry, std::string_view type) {
  const auto components = entry.find("components");
  if (components == entry.end() || !components->is_array()) return nullptr;
  for (const nlohmann::json& component : *components) {
    const auto name = component.find("type");
    if (name != component.end() && name->is_string() && name->get<std::string>() == type) return &component;
  }
  return nullptr;
}

// The same fields, in the same order, as the layout's loader applies them.
void ApplyRectFields(const nlohmann::json& entry, Engine::RectTransform& rect) {
  const nlohmann::json* fields = ComponentOf(entry, "RectTransform");
  if (fields == nullptr) return;
  // A key that is absent gives nullopt, and its setter below is then skipped, leaving the
  // rectangle's current value.
  const auto vec2 = [&](const char* key) -> std::optional<Engine::Vec2> {
    const auto it = fields->find(key);
    return it == fields->end() ? std::nullopt : Engine::TemplateValues::ToVec2(*it);
  };
  const auto stretch = fields->find("stretch");
  // Stretching comes first so that anchors, offsets and the other fields of the same entry are set
  // on top of it.
  if (stretch != fields->end() && stretch->is_boolean() && stretch->get<bool>()) rect.StretchOverParent();
  if (auto v = vec2("anchorMin")) rect.SetAnchorMin(*v);
  if (auto v = vec2("anchorMax")) rect.SetAnchorMax(*v);
  if (auto v = vec2("pivot")) rect.SetPivot(*v);
  if (auto v = vec2("anchoredPosition")) rect.SetAnchoredPosition(*v);
  if (auto v = vec2("sizeDelta")) rect.SetSizeDelta(*v);
  if (auto v = vec2("offsetMin")) rect.SetOffsetMin(*v);
  if (auto v = vec2("offsetMax")) rect.SetOffsetMax(*v);
}

// Looks at direct children only, and the first of several with the same name wins.
const nlohmann::json* ChildNamed(const nlohmann::json& entry, std::string_view name) {
  const auto children = entry.find("children");
  if (children == entry.end() || !children->is_array()) return nullptr;
  for (const nlohmann::json& child : *children) {
    const auto it = child.find("name");
    if (it != child.end() && it->is_string() && it->get<std::string>() == name) return &child;
  }
  return nullptr;
}

}  // namespace

std::optional<LayoutWidget> FindLayoutWidget(const std::string& file, std::string_view path, int screenWidth,
                                             int screenHeight, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "can not open the layout '" + file + "'";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const Engine::TemplateAsset::ParseResult parsed = Engine::TemplateAsset::Parse(file, text.str());
  if (parsed.asset == nullptr) {
    *error = parsed.error;
    return std::nullopt;
  }

  Engine::World world;
  // The screen rectangle read at the end depends on this size, so it is set before any widget is
  // laid out.
  world.GetSystem<Engine::RenderSystem>().SetScreenSize(
      Engine::Vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
  Engine::Object& screen = world.CreateObject("Screen");
  ApplyUICanvasScaler(screen.AddComponent<Engine::Canvas>(), true);
  // A form is stretched over its group, the group over the screen.
  Engine::Object* object = &world.CreateObject("Form", &screen);
  object->AddComponent<Engine::RectTransform>().StretchOverParent();
  // Points into the parsed asset, which must stay alive until the Image has been read below.
  const nlohmann::json* entry = &parsed.asset->GetRoot();
  ApplyRectFields(*entry, *object->GetComponent<Engine::RectTransform>());

  // Takes one name per round: "Bars/HpBar/Fill" gives "Bars" and leaves "HpBar/Fill". An empty
  // path skips the loop and yields the form itself.
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    // The last name has no slash. Without this case npos + 1 would wrap to 0 and the same name
    // would be taken again.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    entry = ChildNamed(*entry, name);
    if (entry == nullptr) {
      *error = "the layout '" + file + "' has no widget '" + std::string(path) + "' (no '" +
               std::string(name) + "')";
      return std::nullopt;
    }
    // Each object becomes the parent of the next, so a rectangle is laid out relative to the one
    // above it.
    object = &world.CreateObject(std::string(name), object);
    ApplyRectFields(*entry, object->AddComponent<Engine::RectTransform>());
  }

  const Engine::Rect rect = object->GetComponent<Engine::RectTransform>()->GetScreenRect();
  LayoutWidget widget;
  widget.x = static_cast<int>(std::lround(rect.min.x));
  widget.width = static_cast<int>(std::lround(rect.size.x));
  widget.height = static_cast<int>(std::lround(rect.size.y));
  // The engine counts y upwards from the bottom, the result downwards from the top: on a 720 pixel
  // high screen, min.y 600 and height 40 give y = 80. It uses the rounded height, so that has to
  // be set first.
  widget.y = screenHeight - static_cast<int>(std::lround(rect.min.y)) - widget.height;
  // An Image without a "color" counts as white; without an Image the colour stays empty.
  if (const nlohmann::json* image = ComponentOf(*entry, "Image")) {
    const auto colour = image->find("color");
    widget.imageColour =
        colour == image->end() ? Engine::Vec4(1.0f) : Engine::TemplateValues::ToColor(*colour);
  }
  return widget;
}

}  // namespace Zavrin::Desktop::Testing
