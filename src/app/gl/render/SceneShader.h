#pragma once

namespace Zavrin::Gl::SceneShader {

/// Lit, fogged, instanced: per instance a model matrix, a colour and a texture transform.
/// Attribute slots match MeshCache. The light is diffuse only and worked out per vertex: across
/// a flat face it is the same everywhere, and a software rasteriser's pixels are its dearest
/// work; the fog, which changes along the wide ground's few triangles, stays per pixel.
inline constexpr const char* VertexSource = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uToLight;     // unit vector toward the directional light, world space
uniform vec3 uLightColor;  // colour times intensity; black without a light
uniform vec3 uAmbient;

out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
out float vDistance;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals follow the inverse transpose; the cofactor matrix is that up to the determinant,
  // whose sign keeps mirrored objects' normals pointing out.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float det = dot(m[0], cofactor[0]);
  vec3 normal = cofactor * aNormal * (det < 0.0 ? -1.0 : 1.0);
  float len = length(normal);
  vec3 n = len > 1e-8 ? normal / len : vec3(0.0, 1.0, 0.0);
  vLight = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vec4 view = uView * world;
  vDistance = length(view.xyz);
  gl_Position = uProjection * view;
}
)";

inline constexpr const char* FragmentSource = R"(in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
in float vDistance;

uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // density, start, end

out vec4 fragColor;

void main() {
  vec4 base = vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  vec3 lit = base.rgb * vLight;
  float visible = 1.0;
  if (uFogMode == 1) {
    visible = clamp((uFogParams.z - vDistance) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  } else if (uFogMode == 2) {
    visible = exp(-uFogParams.x * vDistance);
  } else if (uFogMode == 3) {
    float d = uFogParams.x * vDistance;
    visible = exp(-d * d);
  }
  fragColor = vec4(mix(uFogColor, lit, visible), base.a);
}
)";

}  // namespace Zavrin::Gl::SceneShader
