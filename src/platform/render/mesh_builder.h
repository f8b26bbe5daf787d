// Builds a mesh from simple shapes. Each takes the builder's colour and is placed by its transform.
#pragma once

#include "platform/render/mesh.h"

namespace Tovra {

class MeshBuilder {
 public:
  Color color = kWhite;
  Mat4 transform{1};  // may mirror

  MeshBuilder& Paint(Color with);
  MeshBuilder& Place(Vec3 position, Quat rotation = kNoRotation, Vec3 scale = Vec3(1));

  // Corners run clockwise seen from the front; a quad's begin at the top left of `uv`.
  MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect uv = {0, 0, 1, 1});
  MeshBuilder& Polygon(const std::vector<Vec3>& convexCorners);
  // A level rectangle that faces up; `size` is along X and Z.
  MeshBuilder& Floor(Vec3 center, Vec2 size, Rect uv = {0, 0, 1, 1});
  MeshBuilder& Box(Vec3 center, Vec3 size, Quat rotation = kNoRotation);
  // A capped cylinder or cone.
  MeshBuilder& Tube(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 10);
  MeshBuilder& Ball(Vec3 center, Vec3 radii, int sides = 10);
  // Turns a profile of (radius, distance along `axis`) about that axis; it faces out where the distance rises.
  MeshBuilder& Lathe(Vec3 origin, Vec3 axis, const std::vector<Vec2>& profile, int sides, float creaseAngle = 50);
  // Skins rows of equally many points. It faces the side from which rows run left to right and follow each other
  // downward. Edges sharper than `creaseAngle` stay sharp.
  MeshBuilder& Skin(const std::vector<std::vector<Vec3>>& rows, bool closedRows, float creaseAngle = 50);
  // Its vertex colours are multiplied by the builder's.
  MeshBuilder& Append(const MeshData& other);

  // The two steps under every shape.
  uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = {0, 0});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  bool IsEmpty() const { return data.indices.empty(); }
  // Leaves the builder empty.
  std::shared_ptr<MeshData> Finish();

 private:
  MeshData data;
};

}  // namespace Tovra
