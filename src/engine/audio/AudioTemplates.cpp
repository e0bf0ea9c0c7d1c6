/*
 * Turns a template's fields into an AudioSource. Unknown keys are rejected first, then the numbers
 * are range-checked, and only then is the component added, so a failed entry adds nothing to the
 * object.
 */
#include "engine/audio/AudioTemplates.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Engine {

namespace {

namespace Rules = TemplateFieldRules;

constexpr float Unbounded = std::numeric_limits<float>::max();

bool AddAudioSource(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"clip", "volume", "pitch", "mute", "loop", "playOnAwake", "spatialBlend",
                                  "minDistance", "maxDistance"})) {
    return false;
  }
  AudioSourceSettings settings;
  // Order matters for the last two: minDistance, once read, is the lower bound of maxDistance, so
  // 10 with a maxDistance of 5 is out of range.
  if (!Rules::ReadFloat(fields, "volume", settings.volume, 0.0f, 1.0f, settings.volume) ||
      !Rules::ReadFloat(fields, "pitch", settings.pitch, 0.0f, Unbounded, settings.pitch) ||
      !Rules::ReadFloat(fields, "spatialBlend", settings.spatialBlend, 0.0f, 1.0f, settings.spatialBlend) ||
      !Rules::ReadFloat(fields, "minDistance", settings.minDistance, 0.0f, Unbounded, settings.minDistance) ||
      !Rules::ReadFloat(fields, "maxDistance", settings.maxDistance, settings.minDistance, Unbounded,
                        settings.maxDistance)) {
    return false;
  }
  settings.clip = fields.String("clip", "");
  settings.mute = fields.Bool("mute", settings.mute);
  settings.loop = fields.Bool("loop", settings.loop);
  settings.playOnAwake = fields.Bool("playOnAwake", settings.playOnAwake);
  // The settings go in through the constructor, so clip and playOnAwake are in place before
  // OnEnable can read them.
  Rules::ApplyEnabled(object.AddComponent<AudioSource>(settings), fields);
  return true;
}

}  // namespace

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register("AudioSource", AddAudioSource);
}

}  // namespace Engine
