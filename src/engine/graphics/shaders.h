#pragma once

namespace Kelvo::Engine {

// The one program that draws everything; its attributes are the fields of DrawList::Vertex.
inline constexpr const char* VertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec4 aEffect;
uniform vec2 uHalfScreen;
uniform vec2 uScreenToMask[3];
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vEffect;
varying vec2 vMaskPosition;

void main() {
  vUv = aUv;
  vColor = aColor;
  vEffect = aEffect;
  vMaskPosition = uScreenToMask[0] * aPosition.x + uScreenToMask[1] * aPosition.y + uScreenToMask[2];
  gl_Position = vec4(aPosition / uHalfScreen, 0.0, 1.0);
}
)";

inline constexpr const char* FragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTextures[8];
uniform float uPixelScale;
uniform bool uMasked;
uniform vec2 uMaskPositions[4];
uniform vec2 uMaskUvs[4];
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vEffect;
varying vec2 vMaskPosition;

// Leans towards the larger mipmap, which keeps shrunken art crisp.
const float Sharpen = -0.6;
const vec3 Luminance = vec3(0.299, 0.587, 0.114);

vec4 Texel(float source) {
  if (source < -0.5) return vec4(1.0);
  if (source < 0.5) return texture2D(uTextures[0], vUv, Sharpen);
  if (source < 1.5) return texture2D(uTextures[1], vUv, Sharpen);
  if (source < 2.5) return texture2D(uTextures[2], vUv, Sharpen);
  if (source < 3.5) return texture2D(uTextures[3], vUv, Sharpen);
  if (source < 4.5) return texture2D(uTextures[4], vUv, Sharpen);
  return texture2D(uTextures[5], vUv, Sharpen);
}

vec4 Picture(float source, float greyscale, float fromShine, float shine) {
  vec4 color = Texel(source) * vColor;
  color.rgb = mix(color.rgb, vec3(dot(color.rgb, Luminance)), greyscale);
  color.rgb = mix(color.rgb, vec3(color.a), shine * (1.0 - smoothstep(0.0, 1.0, abs(fromShine))));
  return color;
}

vec4 Glyph(float edge, float fieldPixels) {
  float pixelsInside = (texture2D(uTextures[6], vUv).a - edge) * fieldPixels * uPixelScale;
  // In tiny text one pixel spans the whole field, whose empty corners must still stay clear.
  return vColor * clamp(pixelsInside + min(0.5, edge * fieldPixels * uPixelScale), 0.0, 1.0);
}

float MaskCoverage() {
  vec2 uv = uMaskUvs[0];
  for (int i = 0; i < 3; ++i) {
    vec2 span = max(uMaskPositions[i + 1] - uMaskPositions[i], 0.001);
    uv += (uMaskUvs[i + 1] - uMaskUvs[i]) * clamp((vMaskPosition - uMaskPositions[i]) / span, 0.0, 1.0);
  }
  vec2 inside = step(uMaskPositions[0], vMaskPosition) * step(vMaskPosition, uMaskPositions[3]);
  return texture2D(uTextures[7], uv, Sharpen).a * inside.x * inside.y;
}

void main() {
  vec4 color = vEffect.x > 5.5 ? Glyph(vEffect.y, vEffect.z) : Picture(vEffect.x, vEffect.y, vEffect.z, vEffect.w);
  if (uMasked) color *= MaskCoverage();
  gl_FragColor = color;
}
)";

}  // namespace Kelvo::Engine
