// Picks the bright parts of the picture at a quarter of its size, or blurs them along one direction.
uniform sampler2D source;
uniform vec2 stride;
uniform float headroom, threshold;
in vec2 uv;
out vec4 result;

vec3 At(vec2 offset) { return textureLod(source, uv + offset * stride, 0.0).rgb; }

void main() {
#ifdef EXTRACT
  vec3 color = (At(vec2(-1, -1)) + At(vec2(1, -1)) + At(vec2(-1, 1)) + At(vec2(1, 1))) * 0.25 * headroom;
  float peak = max(color.r, max(color.g, color.b));
  result = vec4(color / headroom * smoothstep(threshold - 0.15, threshold + 0.35, peak), 1.0);
#else
  result = vec4(0.2941 * At(vec2(0)) + 0.25 * (At(vec2(1.3)) + At(vec2(-1.3))) + 0.103 * (At(vec2(3)) + At(vec2(-3))), 1.0);
#endif
}
