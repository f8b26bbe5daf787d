uniform sampler2D scene, glow;
uniform vec2 texel;
uniform vec2 smear;     // chromatic aberration, motion blur
uniform vec2 vignette;  // intensity, smoothness
uniform float headroom, bloom, exposure, saturation;
in vec2 uv;
out vec4 result;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);

vec3 At(vec2 offset) { return textureLod(scene, uv + offset, 0.0).rgb; }

vec3 Sample() {
#if defined(SMEAR)
  vec2 outward = (uv - 0.5) * length(uv - 0.5), fringe = outward * smear.x * 0.035, trail = outward * smear.y * 0.035;
  vec3 a = At(-fringe - trail * 2.0), b = At(-trail), c = At(vec2(0)), d = At(trail), e = At(fringe + trail * 2.0);
  vec3 middle = (b + c + d) / 3.0;
  return mix(middle, vec3(a.r, middle.g, e.b), 0.35 + 0.5 * min(smear.x, 1.0));
#elif defined(SMOOTH_EDGES)
  // Blurs along an edge, never across it.
  vec3 a = At(texel * vec2(-0.3, -0.3)), b = At(texel * vec2(0.3, 0.3));
  float rise = dot(b - a, kLuma), fall = dot(At(texel * vec2(0.3, -0.3)) * 2.0 - a - b, kLuma);
  vec2 along = vec2(fall - rise, fall + rise);
  float strength = max(abs(along.x), abs(along.y));
  if (strength < 0.03) return (a + b) * 0.5;
  along *= texel * 0.9 / strength;
  return (At(along) + At(-along) + a + b) * 0.25;
#elif defined(QUICK_EDGES)
  // The same with two reads fewer: the edge is found from how brightness changes between neighbouring pixels.
  vec3 middle = At(vec2(0));
  float luma = dot(middle, kLuma);
  vec2 along = vec2(-dFdy(luma), dFdx(luma));
  float strength = max(abs(along.x), abs(along.y));
  if (strength < 0.03) return middle;
  along *= texel * 0.9 / strength;
  return (At(along) + At(-along) + middle * 2.0) * 0.25;
#else
  return At(vec2(0));
#endif
}

void main() {
  vec3 color = Sample();
#ifdef BLOOM
  color += textureLod(glow, uv, 0.0).rgb * bloom * 2.5;
#endif
  color *= headroom * exposure;
  color = mix(vec3(dot(color, kLuma)), color, saturation);
  vec2 fromCenter = uv * 2.0 - 1.0;
  float edge = smoothstep(0.6 - 2.0 * vignette.y, 2.0, dot(fromCenter, fromCenter));
  result = vec4(color * max(1.0 - 2.0 * vignette.x * edge, 0.0), 1.0);
}
