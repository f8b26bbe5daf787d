layout(location = 0) in vec4 cornerPlace;
layout(location = 1) in vec4 cornerShape;
layout(location = 2) in vec4 cornerColor;
out vec2 point;
flat out vec4 shape, color;

void main() {
  gl_Position = vec4(cornerPlace.xy, 0.0, 1.0);
  point = cornerPlace.zw;
  shape = cornerShape;
  color = cornerColor;
}
