/*
 * Turns interface shapes into one buffer of screen-space triangles and draws them in list order
 * with as few calls as neighbouring shapes allow. AddCorners does the geometry on the processor,
 * writing six corners a shape, and Draw relies on that number to find a run of shapes in the
 * buffer. It draws into whichever framebuffer is bound, and switches blending and clipping off
 * again at the end.
 */
#include "platform/render/private/interface_pass.h"

namespace Tovra {
namespace {

// The vertex array reads this as three consecutive Vec4s, so a change here needs one in the
// InterfacePass constructor too.
struct Corner {
  Vec4 place;  // on the screen, and from the shape's centre
  Vec4 shape;  // half size, corner radius, outline width
  Vec4 color;
};

void AddCorners(std::vector<Corner>& corners, const UiShape& shape, Vec2 screen, float scale) {
  const Vec2 half = shape.area.Size() / 2.F * scale;
  // The radius is held to the shorter half side: a 100 by 20 shape at scale 2 has halves 100 and
  // 20, so a radius of 30 becomes 20, not 60.
  const Vec4 form(half, std::min({shape.radius * scale, half.x, half.y}), shape.outline * scale);
  const Vec4 color(shape.color.Rgb() * shape.color.a, shape.color.a);
  for (const Vec2 side : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
    // Half a pixel more on each side leaves room for a softened edge; pixel-exact shapes keep
    // their size.
    const Vec2 local = side * (half + (shape.pixelExact ? 0.F : 0.5F));
    const Vec2 pixel = Vec2(shape.transform * Vec3(shape.area.Center() + local / scale, 1)) * scale;
    // Pixels count down from the top left and clip space up from the middle, so pixel (0, 0)
    // becomes (-1, 1).
    corners.push_back({Vec4(pixel / screen * Vec2(2, -2) + Vec2(-1, 1), local), form, color});
  }
}

}  // namespace

InterfacePass::InterfacePass(Gpu& gpu) : gpu(gpu) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &buffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the bound buffer as a pointer.
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(i * sizeof(Vec4)));
  }
}

InterfacePass::~InterfacePass() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &buffer);
}

void InterfacePass::Draw(const std::vector<UiShape>& shapes, glm::ivec2 screen, float pixelsPerUnit) {
  std::vector<Corner> corners;
  for (const UiShape& shape : shapes) AddCorners(corners, shape, screen, pixelsPerUnit);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(Corner)), corners.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // AddCorners has already multiplied the colour by its alpha, hence GL_ONE for the source.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // Only neighbours with the same picture and clip are joined, because reordering would change
  // what covers what. The run's first shape decides its sampling.
  for (size_t first = 0, end = 0; first < shapes.size(); first = end) {
    const UiShape& shape = shapes[first];
    while (end < shapes.size() && shapes[end].picture == shape.picture && shapes[end].clip == shape.clip) ++end;
    gpu.UseShader("interface.vert", "interface.frag", shape.picture ? "PICTURE" : "");
    if (shape.picture) gpu.Bind(shape.picture, 0, shape.pixelExact ? Gpu::Usage::PixelExact : Gpu::Usage::Interface);
    const glm::ivec4 clip =
        glm::round(Vec4(shape.clip.x, shape.clip.Bottom(), shape.clip.width, shape.clip.height) * pixelsPerUnit);
    // GL measures the scissor from the bottom: on a screen 1080 high, a clip ending at 300 starts
    // at 780.
    glScissor(clip[0], screen.y - clip[1], clip[2], clip[3]);
    glDrawArrays(GL_TRIANGLES, GLint(first * 6), GLsizei((end - first) * 6));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace Tovra
