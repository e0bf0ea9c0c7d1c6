#pragma once

namespace Zavrin::Gl::SceneShader {

/// Lit, fogged, instanced: per instance a model matrix, a colour and a texture transform.
/// Attribute slots match MeshCache. A software rasteriser's pixels are its dearest work, so
/// each pixel does as little as the look allows: the diffuse light is worked out per vertex
/// (across a flat face it is the same everywhere) and folded into the colour, and each
/// program is built for one case (see ScenePrograms), so no pixel tests which case it is in or
/// carries what it does not use: TEXTURED (the texture times the colour) or DECAL too (a
/// premultiplied texture laid over the colour, lit alike) or neither; FOG_MODE 0 none,
/// 1 linear, 2 exponential, 3 exponential squared; VERTEX_FOG (plain surfaces of small
/// things only) the fog worked out per vertex too, so the pixel only passes its colour on.
/// Across a thing of a few dozen units the fog changes too evenly for that to show; along the
/// wide ground's few triangles it would, so wide things keep it per pixel.
///
/// FogSource comes before each stage's source.
inline constexpr const char* FogSource = R"(#if FOG_MODE != 0
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
// How much of a surface this far from the eye shows through the fog.
float Visible(float d) {
#if FOG_MODE == 1
  return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  return exp(-uFogParams.x * d);
#else
  float x = uFogParams.x * d;
  return exp(-x * x);
#endif
}
#endif
)";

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

out vec4 vShade;  // the instance's colour, lit (and fogged with VERTEX_FOG)
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef DECAL
out vec3 vLight;
#endif
#if FOG_MODE != 0 && !defined(VERTEX_FOG)
out float vDistance;
#endif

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
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  vShade = vec4(iColor.rgb * light, iColor.a);
#ifdef DECAL
  vLight = light;
#endif
#ifdef TEXTURED
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
#endif
  vec4 view = uView * world;
#if FOG_MODE != 0
#ifdef VERTEX_FOG
  vShade.rgb = mix(uFogColor, vShade.rgb, Visible(length(view.xyz)));
#else
  vDistance = length(view.xyz);
#endif
#endif
  gl_Position = uProjection * view;
}
)";

inline constexpr const char* FragmentSource = R"(in vec4 vShade;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef DECAL
in vec3 vLight;
#endif
#if FOG_MODE != 0 && !defined(VERTEX_FOG)
in float vDistance;
#endif

out vec4 fragColor;

void main() {
  vec4 base = vShade;
#if defined(DECAL)
  vec4 decal = texture(uTexture, vUv);
  base.rgb = base.rgb * (1.0 - decal.a) + decal.rgb * vLight;
#elif defined(TEXTURED)
  base *= texture(uTexture, vUv);
#endif
#if FOG_MODE == 0 || defined(VERTEX_FOG)
  fragColor = base;
#else
  fragColor = vec4(mix(uFogColor, base.rgb, Visible(vDistance)), base.a);
#endif
}
)";

}  // namespace Zavrin::Gl::SceneShader
