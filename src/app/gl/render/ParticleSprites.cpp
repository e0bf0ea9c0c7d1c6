/*
 * Works out every particle afresh from the system's clock and settings, with no state kept between
 * frames. Add derives each particle's age from its index, then its place, size and alpha from that
 * age, and hands one sphere per visible particle to the batches.
 */
#include "app/gl/render/ParticleSprites.h"

#include <cmath>

#include "app/gl/render/DrawBatches.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace Zavrin::Gl::ParticleSprites {

namespace {

/// Directions spread evenly over the sphere (a golden-angle spiral), the same every frame.
Engine::Vec3 Direction(int index) {
  const float golden = Engine::Pi * (3.0f - std::sqrt(5.0f));
  // The half step keeps the points off the poles: with 16 of them y runs from 0.9375 down to
  // -0.9375.
  const float y = 1.0f - 2.0f * (static_cast<float>(index) + 0.5f) / static_cast<float>(Count);
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  const float angle = golden * static_cast<float>(index);
  return {r * std::cos(angle), y, r * std::sin(angle)};
}

}  // namespace

void Add(const Engine::ParticleSystem& particles, const Engine::Vec3& eye, DrawBatches& batches) {
  if (!particles.IsPlaying()) return;
  const Engine::ParticleSystemSettings& main = particles.GetMain();
  const float lifetime = main.startLifetime;
  const float size = main.startSize * main.scale;
  if (lifetime <= 0.0f || size <= 0.0f) return;
  const Engine::Vec3 origin = particles.GetTransform().GetPosition();
  const float time = particles.GetTime();
  Engine::Material look;
  look.SetTransparent(true);
  for (int i = 0; i < Count; ++i) {
    const float bornAt = lifetime * static_cast<float>(i) / static_cast<float>(Count);
    // Within the first lifetime a particle shows only once it has been born.
    if (!main.loop && time < bornAt) continue;
    // Adding a lifetime keeps the dividend from going negative in a loop: lifetime 2, time 0.5 and
    // birth at 1 give 1.5 / 2 = 0.75.
    const float age = std::fmod(time + lifetime - bornAt, lifetime) / lifetime;  // 0..1
    const Engine::Vec3 position = origin + Direction(i) * (size * 2.0f * age);
    const float radius = size * 0.3f * (1.0f - age);
    if (radius <= 0.0f) continue;
    look.color = main.startColor;
    look.color.a *= 1.0f - age;
    // The sphere mesh has diameter 1, so the scale is twice the radius.
    const Engine::Mat4 model =
        glm::scale(glm::translate(Engine::Mat4(1.0f), position), Engine::Vec3(radius * 2.0f));
    batches.Add("sphere", &look, model, glm::length(position - eye));
  }
}

}  // namespace Zavrin::Gl::ParticleSprites
