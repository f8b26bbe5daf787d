// A rounded box or its outline, plain or filled with a picture.
uniform sampler2D picture;
in vec2 point;
flat in vec4 shape;  // half size, corner radius, outline width; pixels
flat in vec4 color;
out vec4 result;

void main() {
  vec2 corner = abs(point) - shape.xy + shape.z;
  float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - shape.z;
  result = color * clamp(0.5 - outside, 0.0, 1.0);
#ifdef PICTURE
  result *= texture(picture, point / shape.xy * 0.5 + 0.5, -0.5);
#else
  if (shape.w > 0.0) result *= clamp(0.5 + outside + shape.w, 0.0, 1.0);
#endif
}
