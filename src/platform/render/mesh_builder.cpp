/*
 * Every shape ends in AddVertex and AddTriangle, which apply the builder's transform and colour as
 * they stand at that moment, so Paint and Place affect only what is added afterwards. Tube and
 * Ball describe a profile, Lathe spins it into rings, and Skin joins the rings into faces and
 * decides which edges look smooth. The result gathers in one MeshData until Finish measures it and
 * hands it over.
 */
#include "platform/render/mesh_builder.h"

#include <utility>

namespace Tovra {
namespace {

Vec3 Unit(Vec3 v) { return Dot(v, v) > 1e-24F ? glm::normalize(v) : kZero; }
// Crossing the diagonals still gives a normal when two neighbouring corners coincide and leave a
// triangle; a quad flattened to a line gives zero.
Vec3 QuadNormal(Vec3 a, Vec3 b, Vec3 c, Vec3 d) { return Unit(Cross(c - a, d - b)); }

}  // namespace

MeshBuilder& MeshBuilder::Paint(Color with) {
  color = with;
  return *this;
}

MeshBuilder& MeshBuilder::Place(Vec3 position, Quat rotation, Vec3 scale) {
  transform = Pose(position, rotation, scale);
  return *this;
}

uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
  data.vertices.push_back(
      {Vec3(transform * Vec4(position, 1)), Unit(glm::mat3(transform) * normal), uv, PackColor(color)});
  return uint32_t(data.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // A mirroring transform reverses the winding, so two corners are swapped to keep the front
  // outside.
  if (glm::determinant(glm::mat3(transform)) < 0) std::swap(b, c);
  data.indices.insert(data.indices.end(), {a, b, c});
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect uv) {
  const Vec3 normal = QuadNormal(a, b, c, d);
  const uint32_t first = AddVertex(a, normal, {uv.x, uv.y});
  AddVertex(b, normal, {uv.Right(), uv.y});
  AddVertex(c, normal, {uv.Right(), uv.Bottom()});
  AddVertex(d, normal, {uv.x, uv.Bottom()});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
  return *this;
}

MeshBuilder& MeshBuilder::Polygon(const std::vector<Vec3>& convexCorners) {
  const std::vector<Vec3>& corners = convexCorners;
  Vec3 normal = kZero;
  // The sum is left at its full length, as AddVertex normalises it; corners in line with the first
  // add nothing.
  for (size_t i = 2; i < corners.size(); ++i) normal += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
  const auto first = uint32_t(data.vertices.size());
  for (const Vec3 corner : corners) AddVertex(corner, normal);
  for (uint32_t i = 2; i < corners.size(); ++i) AddTriangle(first, first + i - 1, first + i);
  return *this;
}

MeshBuilder& MeshBuilder::Floor(Vec3 center, Vec2 size, Rect uv) {
  const Vec3 x = kRight * size.x / 2.F, z = kForward * size.y / 2.F;
  return Quad(center - x + z, center + x + z, center + x - z, center - x - z, uv);
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, Quat rotation) {
  const auto face = [&](Vec3 outward, Vec3 up) {
    // Scales an axis by half the box's size along it: for size (2, 4, 6), the right-hand face lies
    // 1 from the centre and reaches 2 up and 3 sideways.
    const auto half = [&](Vec3 axis) { return rotation * (axis * size / 2.F); };
    const Vec3 middle = center + half(outward), x = half(Cross(outward, up)), y = half(up);
    Quad(middle - x + y, middle + x + y, middle + x - y, middle - x - y);
  };
  for (const Vec3 side : {kRight, -kRight, kForward, -kForward}) face(side, kUp);
  for (const Vec3 end : {kUp, -kUp}) face(end, kForward);
  return *this;
}

MeshBuilder& MeshBuilder::Tube(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
  const float length = Distance(from, to);
  // The profile starts and ends at radius 0, which makes the caps. At 62 degrees a six-sided
  // cylinder still looks round, its sides being 60 apart, while the 90-degree rims stay sharp.
  return Lathe(from, to - from, {{0, 0}, {fromRadius, 0}, {toRadius, length}, {0, length}}, sides, 62);
}

MeshBuilder& MeshBuilder::Ball(Vec3 center, Vec3 radii, int sides) {
  const int bands = std::max(sides / 2, 2);
  std::vector<Vec2> profile{{0, -1}};
  for (int i = 1; i < bands; ++i) {
    profile.emplace_back(std::sin(kPi * float(i) / float(bands)), -std::cos(kPi * float(i) / float(bands)));
  }
  profile.emplace_back(0, 1);
  // Lathes a unit ball stretched by the radii, inside the caller's own placement, which is put
  // back afterwards.
  const Mat4 outer = std::exchange(transform, transform * Pose(center, kNoRotation, radii));
  Lathe(kZero, kUp, profile, sides, 80);
  transform = outer;
  return *this;
}

MeshBuilder& MeshBuilder::Lathe(Vec3 origin, Vec3 axis, const std::vector<Vec2>& profile, int sides,
                                float creaseAngle) {
  const Quat turn = LookRotation(axis);
  std::vector<std::vector<Vec3>> rows;
  for (const Vec2 point : profile) {
    std::vector<Vec3>& ring = rows.emplace_back();
    for (int i = 0; i < sides; ++i) {
      // The half step gives four sides their corners at 45, 135, 225 and 315 degrees, so the flats
      // lie square to the axes.
      const float angle = 2 * kPi * (float(i) + 0.5F) / float(sides);
      ring.push_back(origin + turn * Vec3(point.x * std::cos(angle), point.x * std::sin(angle), point.y));
    }
  }
  return Skin(rows, true, creaseAngle);
}

MeshBuilder& MeshBuilder::Skin(const std::vector<std::vector<Vec3>>& rows, bool closedRows, float creaseAngle) {
  // Needs at least one row with at least one point. Closed rows have a face for each point, the
  // last one joining back to the first.
  const int points = int(rows.front().size()), across = closedRows ? points : points - 1, down = int(rows.size()) - 1;
  const auto at = [&](int row, int column) { return rows[row][(column + points) % points]; };
  const auto faceNormal = [&](int row, int column) {
    // Past an open edge there is no face, and zero adds nothing to a vertex's normal.
    if (row < 0 || row >= down || (!closedRows && (column < 0 || column >= across))) return kZero;
    return QuadNormal(at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column));
  };
  const float leastAlignment = std::cos(Radians(creaseAngle));
  // Faces share a vertex where they agree on its normal.
  std::vector<std::vector<std::pair<Vec3, uint32_t>>> made(rows.size() * (across + 1));
  const auto vertex = [&](int row, int column, Vec3 face) {
    // The face is itself one of the four below, but at a crease angle of 0 rounding could reject
    // it; this trace keeps the normal from vanishing.
    Vec3 normal = face * 1e-3F;
    for (const Vec3 other : {faceNormal(row - 1, column - 1), faceNormal(row - 1, column), faceNormal(row, column - 1),
                             faceNormal(row, column)}) {
      if (Dot(other, face) >= leastAlignment) normal += other;
    }
    auto& here = made[row * (across + 1) + column];
    for (const auto& [known, index] : here) {
      // Normals less than about 0.8 degrees apart count as equal; across a sharp edge they differ,
      // and the same point gets another vertex.
      if (Dot(known, Unit(normal)) > 0.9999F) return index;
    }
    const Vec2 uv{float(column) / float(across), float(row) / float(down)};
    return here.emplace_back(Unit(normal), AddVertex(at(row, column), normal, uv)).second;
  };
  for (int row = 0; row < down; ++row) {
    for (int column = 0; column < across; ++column) {
      const Vec3 face = faceNormal(row, column);
      if (face == kZero) continue;
      const uint32_t a = vertex(row, column, face), c = vertex(row + 1, column + 1, face);
      // Where a row shrinks to a point, as at a cap's middle, only one triangle has any area. A
      // ten-sided tube thus takes 10 for each cap and 20 for its wall.
      if (at(row, column) != at(row, column + 1)) AddTriangle(a, vertex(row, column + 1, face), c);
      if (at(row + 1, column) != at(row + 1, column + 1)) AddTriangle(a, c, vertex(row + 1, column, face));
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Append(const MeshData& other) {
  const auto first = uint32_t(data.vertices.size());
  for (const Vertex& vertex : other.vertices) {
    auto& tint = data.vertices[AddVertex(vertex.position, vertex.normal, vertex.uv)].color;
    // AddVertex has already stored the builder's colour; 128 times 128 gives 64, and white leaves
    // the other unchanged.
    for (int i = 0; i < 4; ++i) tint[i] = uint8_t(tint[i] * vertex.color[i] / 255);
  }
  for (size_t i = 0; i < other.indices.size(); i += 3) {
    AddTriangle(first + other.indices[i], first + other.indices[i + 1], first + other.indices[i + 2]);
  }
  return *this;
}

std::shared_ptr<MeshData> MeshBuilder::Finish() {
  // The bounds must be measured before the data moves out. Colour and transform stay set for the
  // next mesh.
  data.Update();
  data.vertices.shrink_to_fit();
  data.indices.shrink_to_fit();
  return std::make_shared<MeshData>(std::exchange(data, {}));
}

}  // namespace Tovra
