// Sun and ambient light are worked out for each vertex; only shadows, gloss and lamps need each pixel.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texturePoint;
layout(location = 3) in vec4 color;

uniform mat4 model, viewProjection, shadowMatrix;
uniform vec4 tint;
uniform vec3 toSun, ambientAbove, ambientBelow, eye;
uniform vec2 haze, shadowTexel;
uniform float softEdges;  // 1 for light in the air

out vec4 paint;
out vec3 light;  // share of sun, share of sky in the ambient, haze
out vec2 uv;
out vec3 worldPoint, worldNormal;
out vec4 shadowPoint;

void main() {
  worldPoint = (model * vec4(position, 1.0)).xyz;
  worldNormal = normalize(mat3(model) * normal);
  gl_Position = viewProjection * vec4(worldPoint, 1.0);
  paint = color * tint;
#ifdef UNLIT
  if (softEdges > 0.0) {
    // Gone where a sheet of it is seen edge on, and thin close to the eye, which may stand in it.
    vec3 toEye = eye - worldPoint;
    float away = length(toEye), facing = abs(dot(worldNormal, toEye)) / max(away, 0.01);
    paint.a *= smoothstep(0.02, 0.25, facing) * smoothstep(1.0, 6.0, away);
  }
#endif
  uv = texturePoint;
  light = vec3(dot(worldNormal, toSun), worldNormal.y * 0.5 + 0.5, gl_Position.w * haze.x + haze.y);
  shadowPoint = vec4((shadowMatrix * vec4(worldPoint + worldNormal * shadowTexel.x * 1.5, 1.0)).xyz, gl_Position.w);
}
