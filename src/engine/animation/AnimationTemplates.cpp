/*
 * Turns the "Animator" and "Animation" entries of a template into components on an object. Each
 * reader takes its fields through the FieldReader, reports a bad value there and returns false,
 * and it does so before the component is added, so a rejected entry leaves no half-built component
 * behind. Controllers named by path are shared through the world's AnimatorSystem, while clips are
 * written out in the entry itself.
 */
#include "engine/animation/AnimationTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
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
    // An inline controller has no path to be found under, so it bypasses the AnimatorSystem and is
    // parsed anew for each entry.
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
  // Asked before the asset is read, so that entries naming the same path share one controller.
  if (auto cached = system.FindController(path)) return cached;
  const std::optional<std::string> text = fields.ReadAsset(path);
  if (!text) return nullptr;  // the reader has reported it
  auto controller = system.LoadController(path, *text, &error);
  if (controller == nullptr) fields.Error(error);
  return controller;
}

bool AddAnimator(Object& object, const FieldReader& fields) {
  std::shared_ptr<const AnimatorController> controller;
  // An entry without a controller is accepted and gives an Animator that has no state; one whose
  // controller can not be read is refused.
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

// { "type": "Animation", "clips": [ { "name": "Open", "length": 0.5, "loop": false } ],
//   "clip": "Open", "playAutomatically": true }
bool AddAnimation(Object& object, const FieldReader& fields) {
  std::vector<AnimationClip> clips;
  if (fields.Has("clips")) {
    const nlohmann::json& list = fields.Raw("clips");
    if (!list.is_array()) {
      fields.Error("field 'clips': expected a list of { \"name\", \"length\", \"loop\" } objects");
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& entry = list[i];
      const std::string place = "field 'clips[" + std::to_string(i) + "]'";
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
          entry["name"].get_ref<const std::string&>().empty()) {
        fields.Error(place + ": expected an object with a non-empty \"name\"");
        return false;
      }
      AnimationClip clip;
      clip.name = entry["name"].get<std::string>();
      if (entry.contains("length")) {
        // Checked as a double before the narrowing to float: zero, negative numbers and lengths
        // above 1e9 are refused. Without the field the clip keeps its default of 1 second.
        if (!entry["length"].is_number() || !(entry["length"].get<double>() > 0.0) ||
            entry["length"].get<double>() > 1e9) {
          fields.Error(place + ": \"length\" must be a number of seconds above 0");
          return false;
        }
        clip.length = entry["length"].get<float>();
      }
      if (entry.contains("loop")) {
        if (!entry["loop"].is_boolean()) {
          fields.Error(place + ": \"loop\" must be true or false");
          return false;
        }
        clip.loop = entry["loop"].get<bool>();
      }
      // Duplicate names are not refused: Animation::AddClip later lets the last entry replace the
      // earlier one in its place.
      clips.push_back(std::move(clip));
    }
  }
  std::string defaultClip = fields.String("clip", "");
  // An empty name passes, because Animation::Play() then takes the first clip. Any other name must
  // be in the list, so "clip" without "clips" is an error.
  if (!defaultClip.empty() && std::none_of(clips.begin(), clips.end(),
                                           [&](const AnimationClip& c) { return c.name == defaultClip; })) {
    fields.Error("field 'clip': no clip named '" + defaultClip + "' in 'clips'");
    return false;
  }
  auto& animation = object.AddComponent<Animation>(std::move(clips), std::move(defaultClip),
                                                   fields.Bool("playAutomatically", true));
  animation.SetEnabled(fields.Bool("enabled", true));
  return true;
}

}  // namespace

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register("Animator", AddAnimator);
  registry.Register("Animation", AddAnimation);
}

}  // namespace Engine
