// Triangles, and the surface that they are drawn with.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/paint/picture.h"

namespace Tovra {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;  // from the picture's top left; it repeats
  std::array<uint8_t, 4> color;
};

std::array<uint8_t, 4> PackColor(Color color);

// A triangle's front is the side from which its corners run clockwise.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 center = kZero;
  Vec3 halfSize = kZero;
  uint32_t version = 0;

  // Call after changing the triangles.
  void Update();
};

using Mesh = std::shared_ptr<const MeshData>;

enum class Blend { Opaque, Transparent, Additive };

struct Material {
  Color color = kWhite;     // multiplies the vertex colour
  Picture texture;          // multiplies both
  bool decal = false;       // the texture instead lies over them, by its own alpha
  Color emission = kBlack;  // light of its own, times the emission texture
  Picture emissionTexture;
  float gloss = 0;  // 0 is matt; 1 has a sharp highlight and mirrors the sky
  Blend blend = Blend::Opaque;
  bool unlit = false;
  bool fogged = true;
  bool doubleSided = false;
  // Light seen in the air, as a lamp's beam: unlit and see-through, it fades toward its edges as seen, and is laid
  // down before the cars, which then hide it.
  bool glowInAir = false;
  int overlay = 0;  // lifts paint and marks above the surface that they lie on; higher is on top
};

using SharedMaterial = std::shared_ptr<Material>;

inline SharedMaterial MakeMaterial(Material material = {}) { return std::make_shared<Material>(std::move(material)); }

}  // namespace Tovra
