#include "engine/animation/AnimationTemplates.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine {

namespace {

// The controller a template entry names; nullptr after reporting why through `fields`.
std::shared_ptr<const AnimatorController> ReadController(World& world, const FieldReader& fields) {
  const nlohmann::json& raw = fields.Raw("controller");
  std::string error;
  if (raw.is_object()) {
    auto inlineController = AnimatorController::FromJson(raw, "controller", &error);
    if (inlineController == nullptr) fields.Error(error);
    return inlineController;
  }
  if (!raw.is_string() || raw.get_ref<const std::string&>().empty()) {
    fields.Error("field 'controller': expected an asset path or a controller object");
    return nullptr;
  }
  const std::string& path = raw.get_ref<const std::string&>();
  AnimatorSystem& system = world.GetSystem<AnimatorSystem>();
  if (auto cached = system.FindController(path)) return cached;
  const std::optional<std::string> text = fields.ReadAsset(path);
  if (!text) return nullptr;  // the reader has reported it
  auto controller = system.LoadController(path, *text, &error);
  if (controller == nullptr) fields.Error(error);
  return controller;
}

bool AddAnimator(Object& object, const FieldReader& fields) {
  std::shared_ptr<const AnimatorController> controller;
  if (fields.Has("controller")) {
    controller = ReadController(object.GetWorld(), fields);
    if (controller == nullptr) return false;
  }
  Animator& animator = object.AddComponent<Animator>(std::move(controller));
  animator.SetSpeed(fields.Float("speed", 1.0f));
  animator.SetApplyRootMotion(fields.Bool("applyRootMotion", false));
  animator.SetEnabled(fields.Bool("enabled", true));
  return true;
}

}  // namespace

void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Register("Animator", AddAnimator); }

}  // namespace Engine
