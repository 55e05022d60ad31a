#pragma once

namespace Kelvo::Engine {

// The programs that draw everything; their attributes are the fields of DrawList::Vertex. Each draw call uses the one
// that does no more than its quads need, chosen by what the fragment shader is compiled with: PICTURE samples one
// texture, GLYPH the glyph page, and neither paints plain colour; EFFECTS adds greyscale and the shine band, MASKED the
// shape mask; SHRUNK leans the picture's sampling of its mipmaps, which a texture sampled without them has no use for
// and which a software driver pays for at every pixel, and MASK_SHRUNK the mask's. UNDERLAID lays the picture over a
// second one, at the texel that the quad's first two effects name, in one pass where blending it over what was drawn
// would take two.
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

// How many levels the fragment shader's Sharpen leans a shrunk picture's sampling towards its larger mipmaps.
inline constexpr float SharpenLevels = 0.6f;

inline constexpr const char* FragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform sampler2D uUnderlay;
uniform float uPixelScale;
// How many times the glyph page is as tall as its texture, which holds only its top rows.
uniform float uGlyphStretch;
uniform vec2 uMaskPositions[4];
uniform vec2 uMaskUvs[4];
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vEffect;
varying vec2 vMaskPosition;

// Leans towards the larger mipmap, which keeps shrunken art crisp (SharpenLevels below).
const float Sharpen = -0.6;
const vec3 Luminance = vec3(0.299, 0.587, 0.114);

vec4 Picture(float greyscale, float fromShine, float shine) {
#if defined(PICTURE) && defined(SHRUNK)
  vec4 color = texture2D(uTexture, vUv, Sharpen) * vColor;
#elif defined(PICTURE)
  vec4 color = texture2D(uTexture, vUv) * vColor;
#else
  vec4 color = vColor;
#endif
#ifdef EFFECTS
  color.rgb = mix(color.rgb, vec3(dot(color.rgb, Luminance)), greyscale);
  color.rgb = mix(color.rgb, vec3(color.a), shine * (1.0 - smoothstep(0.0, 1.0, abs(fromShine))));
#endif
  return color;
}

vec4 Glyph(float edge, float fieldPixels) {
  float pixelsInside = (texture2D(uTexture, vec2(vUv.x, vUv.y * uGlyphStretch)).a - edge) * fieldPixels * uPixelScale;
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
#ifdef MASK_SHRUNK
  return texture2D(uMask, uv, Sharpen).a * inside.x * inside.y;
#else
  return texture2D(uMask, uv).a * inside.x * inside.y;
#endif
}

void main() {
#ifdef GLYPH
  vec4 color = Glyph(vEffect.y, vEffect.z);
#else
  vec4 color = Picture(vEffect.y, vEffect.z, vEffect.w);
#endif
#ifdef MASKED
  color *= MaskCoverage();
#endif
#ifdef UNDERLAID
  color += texture2D(uUnderlay, vEffect.yz) * (1.0 - color.a);
#endif
  gl_FragColor = color;
}
)";

}  // namespace Kelvo::Engine
