#include "app/gl/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zavrin::Gl {
namespace {

using Engine::Vec2;

// push_back, not insert of a list: GCC 12 reports a false overflow for the latter at -O3.
void AddTriangle(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

void AddRect(std::vector<Vec2>& out, Vec2 min, Vec2 max) {
  AddTriangle(out, min, {max.x, min.y}, max);
  AddTriangle(out, min, max, {min.x, max.y});
}

/// Where a ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the square.
Vec2 SquarePoint(float angle) {
  const Vec2 direction(std::cos(angle), std::sin(angle));
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return Vec2(0.5f) + direction * reach;
}

void AddRadial(std::vector<Vec2>& out, float amount, int origin, bool clockwise) {
  constexpr float Pi = std::numbers::pi_v<float>;
  // Origins 0..3: bottom, right, top, left.
  const float starts[4] = {-Pi / 2.0f, 0.0f, Pi / 2.0f, Pi};
  const float start = starts[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2.0f * Pi * (clockwise ? -1.0f : 1.0f);
  // Angles along the sweep, with every corner it passes, so each triangle spans one edge.
  std::vector<float> angles{start};
  const float step = Pi / 2.0f;
  const float firstCorner = Pi / 4.0f;
  for (int k = -8; k <= 8; ++k) {
    const float corner = firstCorner + step * static_cast<float>(k);
    const float along = (corner - start) / sweep;  // 0..1 within the sweep
    if (along > 0.0f && along < 1.0f) angles.push_back(corner);
  }
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.push_back(start + sweep);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 a = SquarePoint(angles[i]);
    Vec2 b = SquarePoint(angles[i + 1]);
    if (clockwise) std::swap(a, b);  // keep every triangle counter-clockwise
    AddTriangle(out, Vec2(0.5f), a, b);
  }
}

}  // namespace

std::vector<Vec2> FullQuad() {
  std::vector<Vec2> out;
  AddRect(out, Vec2(0.0f), Vec2(1.0f));
  return out;
}

std::vector<Vec2> FillTriangles(Engine::Image::FillMethod method, float amount, int origin, bool clockwise) {
  using Method = Engine::Image::FillMethod;
  amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  std::vector<Vec2> out;
  if (amount <= 0.0f) return out;
  if (amount >= 1.0f) return FullQuad();
  switch (method) {
    case Method::Horizontal:
      if (origin == 1) {
        AddRect(out, {1.0f - amount, 0.0f}, {1.0f, 1.0f});
      } else {
        AddRect(out, {0.0f, 0.0f}, {amount, 1.0f});
      }
      break;
    case Method::Vertical:
      if (origin == 1) {
        AddRect(out, {0.0f, 1.0f - amount}, {1.0f, 1.0f});
      } else {
        AddRect(out, {0.0f, 0.0f}, {1.0f, amount});
      }
      break;
    case Method::Radial360: AddRadial(out, amount, origin, clockwise); break;
  }
  return out;
}

std::vector<Vec2> FillTriangles(const Engine::Image& image) {
  if (image.GetType() != Engine::Image::Type::Filled) return FullQuad();
  return FillTriangles(image.GetFillMethod(), image.GetFillAmount(), image.GetFillOrigin(),
                       image.GetFillClockwise());
}

}  // namespace Zavrin::Gl
