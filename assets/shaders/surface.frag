precision highp sampler2DShadow;

uniform sampler2D colorMap, emissionMap;
uniform sampler2DShadow shadowMap;
uniform vec3 eye, toSun, sunColor, ambientAbove, ambientBelow, zenith, horizon, emission;
uniform vec4 skyline;
// Each: place and 1 / range²; colour and how fast the cone's edge fades; direction and the cone's cosine.
uniform vec4 lamps[12];
uniform vec2 shadowTexel;
uniform vec2 coverage;  // hides what is behind it; is solid
uniform float gloss, brightness, shadowDistance;

in vec4 paint;
in vec3 light;
in vec2 uv;
in vec3 worldPoint, worldNormal;
in vec4 shadowPoint;
out vec4 result;

float Sunlit() {
#ifdef SHADOWS
  // Beyond the shadows' reach the map is not read at all: much of a merged cell lies there.
  if (shadowPoint.w > shadowDistance) return 1.0;
#ifdef SOFT
  vec3 d = vec3(0.9, 0.4, 0.0) * shadowTexel.y, e = vec3(-d.y, d.x, 0.0), p = shadowPoint.xyz;
  float lit = 0.25 * (texture(shadowMap, p + d) + texture(shadowMap, p - d) + texture(shadowMap, p + e) + texture(shadowMap, p - e));
#else
  float lit = texture(shadowMap, shadowPoint.xyz);
#endif
  vec2 edge = abs(shadowPoint.xy - 0.5);
  float fade = max(max(edge.x, edge.y) * 10.0 - 4.0, shadowPoint.w / shadowDistance * 4.0 - 3.0);
  return mix(lit, 1.0, clamp(fade, 0.0, 1.0));
#else
  return 1.0;
#endif
}

vec3 Mirrored(vec3 ray) {
  vec3 sky = mix(horizon, zenith, clamp(ray.y * 1.5, 0.0, 1.0));
  float roofs = 0.1 + 0.07 * sin(ray.x * 9.0) * sin(ray.z * 7.0);
  sky = mix(sky, skyline.rgb, skyline.a * clamp((roofs - ray.y) * 25.0, 0.0, 1.0));
  return mix(ambientBelow * 0.35, sky, clamp(ray.y * 10.0 + 0.8, 0.0, 1.0));
}

void main() {
  vec4 surface = vec4(paint.rgb * paint.a, paint.a);
#ifdef TEXTURE
  surface *= texture(colorMap, uv);
#endif
#ifdef DECAL
  vec4 decal = texture(colorMap, uv);
  surface.rgb = surface.rgb * (1.0 - decal.a) + decal.rgb * surface.a;
#endif
  vec3 color = surface.rgb;

#ifndef UNLIT
  float sunlit = Sunlit();
  vec3 falling = mix(ambientBelow, ambientAbove, light.y) + sunColor * (0.72 * max(light.x, 0.0) * sunlit);
#if defined(LAMPS) || defined(GLOSS)
  vec3 n = normalize(worldNormal);
#endif
#ifdef LAMPS
  // A loop of a fixed length is unrolled, and reads its lamps without indexing; a dark lamp adds nothing.
  for (int i = 0; i < 4; ++i) {
    vec3 toLamp = lamps[3 * i].xyz - worldPoint;
    float squared = dot(toLamp, toLamp), reach = max(1.0 - squared * lamps[3 * i].w, 0.0);
    toLamp *= inversesqrt(squared + 0.01);
    vec4 cone = lamps[3 * i + 2];
    vec4 tint = lamps[3 * i + 1];
    float inCone = clamp((-dot(toLamp, cone.xyz) - cone.w) * tint.w, 0.0, 1.0);
    falling += tint.rgb * (reach * reach * inCone * clamp(dot(n, toLamp) * 0.7 + 0.3, 0.0, 1.0));
  }
#endif
  color *= falling;
#ifdef GLOSS
  vec3 view = normalize(worldPoint - eye), ray = reflect(view, n);
  float grazing = 1.0 - abs(dot(view, n));
  float mirror = gloss * (0.1 + 0.5 * grazing * grazing * grazing);
  float highlight = pow(max(dot(ray, toSun), 0.0), 8.0 + 70.0 * gloss * gloss);
  color = mix(color, Mirrored(ray), mirror) + sunColor * (highlight * gloss * 0.8 * sunlit);
  surface.a = mix(surface.a, 1.0, mirror);
#endif
#endif

#ifdef EMISSION_MAP
  color += emission * texture(emissionMap, uv).rgb;
#else
  color += emission * surface.a;
#endif
  float alpha = max(surface.a * coverage.x, coverage.y), hazy = clamp(light.z, 0.0, 1.0);
  result = vec4(mix(color, horizon * alpha, hazy * (2.0 - hazy)) * brightness, alpha);
}
