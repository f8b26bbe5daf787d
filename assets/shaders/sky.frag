uniform mat4 toWorld;
uniform vec3 toSun, zenith, horizon, disc;
uniform float stars, brightness;
in vec2 uv;
out vec4 result;

void main() {
  vec3 ray = normalize((toWorld * vec4(uv * 2.0 - 1.0, 0.0, 1.0)).xyz);
  float low = 1.0 - clamp(ray.y, 0.0, 1.0);
  low *= low;
  vec3 color = mix(zenith, horizon, low * low);
  float away = 1.0 - dot(ray, toSun);
  color += disc * (clamp((0.0009 - away) * 5000.0, 0.0, 1.0) + 0.003 / (away + 0.01));
#ifdef STARS
  vec3 cell = floor(ray * 150.0);
  float luck = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  float spot = max(1.0 - 2.6 * length(ray * 150.0 - cell - 0.5), 0.0);
  color += stars * step(0.985, luck) * spot * (1.0 - low);
#endif
  result = vec4(color * brightness, 1.0);
}
