/*
 * Rounds colours to bytes and measures a mesh's bounding box.
 */
#include "platform/render/mesh.h"

namespace Tovra {

std::array<uint8_t, 4> PackColor(Color color) {
  // The added half rounds to nearest: 0.5 becomes 128, not 127.
  const auto byte = [](float channel) { return uint8_t(Clamp01(channel) * 255 + 0.5F); };  // NOLINT(*-roundings)
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void MeshData::Update() {
  // Starts at a real vertex, so the box isn't stretched to take in the origin.
  Vec3 low = vertices.empty() ? kZero : vertices[0].position, high = low;
  for (const Vertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  center = (low + high) / 2.F;
  halfSize = (high - low) / 2.F;
  ++version;
}

}  // namespace Tovra
