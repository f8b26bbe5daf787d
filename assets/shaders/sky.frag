uniform mat4 toWorld;
uniform vec3 toSun, zenith, horizon, disc;
uniform vec4 mountains;  // colour, and how much of it shows
uniform float stars, brightness;
in vec2 uv;
out vec4 result;

// Height above the horizon of a ridge at this bearing, as the sine of its elevation.
float Ridge(float bearing, float seed, float height) {
  float h = 0.55 + 0.25 * sin(bearing * 3.0 + seed) + 0.13 * sin(bearing * 7.0 + seed * 2.3) +
            0.07 * sin(bearing * 17.0 + seed * 5.1);
  return height * h;
}

void main() {
  vec3 ray = normalize((toWorld * vec4(uv * 2.0 - 1.0, 0.0, 1.0)).xyz);
  float low = 1.0 - clamp(ray.y, 0.0, 1.0);
  low *= low;
  vec3 color = mix(zenith, horizon, low * low);
  float away = 1.0 - dot(ray, toSun);
  vec3 sun = disc * (clamp((0.0009 - away) * 5000.0, 0.0, 1.0) + 0.003 / (away + 0.01));
#ifdef STARS
  vec3 cell = floor(ray * 150.0);
  float luck = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  float spot = max(1.0 - 2.6 * length(ray * 150.0 - cell - 0.5), 0.0);
  sun += stars * step(0.985, luck) * spot * (1.0 - low);
#endif
  // No ridge rises above 0.075 (a sine of elevation), so higher rays skip them.
  if (mountains.a > 0.0 && ray.y < 0.08) {
    float bearing = atan(ray.x, ray.z);
    float far = Ridge(bearing, 1.7, 0.075), near = Ridge(bearing, 4.2, 0.045);
    float edge = 0.002;
    float behind = smoothstep(far + edge, far - edge, ray.y), before = smoothstep(near + edge, near - edge, ray.y);
    // Farther ridges fade into the haze; the lower slopes too.
    vec3 farColor = mix(mountains.rgb, horizon, 0.55 + 0.3 * clamp(1.0 - ray.y / far, 0.0, 1.0));
    vec3 nearColor = mix(mountains.rgb * 0.85, horizon, 0.25 + 0.45 * clamp(1.0 - ray.y / max(near, 0.001), 0.0, 1.0));
    vec3 land = mix(farColor, nearColor, before);
    float cover = max(behind, before) * mountains.a * step(0.0, ray.y + 0.02);
    color = mix(color, land, cover);
    sun *= 1.0 - cover;
  }
  result = vec4((color + sun) * brightness, 1.0);
}
