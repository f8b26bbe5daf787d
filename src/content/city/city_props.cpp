#include "content/city/city_parts.h"

namespace Tovra {
namespace {

constexpr float kLampHeight = 7.5F, kArm = 1.7F, kPoolSize = 15;

void AddTree(CityBuild& city, Vec2 at, float size) {
  MeshBuilder& mesh = city.props.At(at, city.materials.plain);
  const Vec3 foot = Ground(at, 0.1F);
  mesh.Paint(city.Paint("trunk", Color::Hex(0x6A4A32)))
      .Tube(foot, foot + kUp * (2.4F * size), 0.2F * size, 0.12F * size, 5);
  const Color leaves =
      Lerp(city.Paint("foliage", Color::Hex(0x4F7A3A)), Color::Hex(0x8AA040), city.random.Range(0, 0.45F));
  mesh.Paint(leaves).Ball(foot + kUp * (3.6F * size), Vec3(2.1F, 2.0F, 2.1F) * size, 8);
}

// A post at `foot` with an arm that reaches toward `over`, and the pool of light it casts there at night.
void AddLamp(CityBuild& city, Vec2 foot, std::vector<Vec2> over) {
  const Color post = city.Paint("lampPost", Color::Hex(0x3A3C40));
  MeshBuilder& mesh = city.props.At(foot, city.materials.plain).Paint(post);
  mesh.Tube(Ground(foot), Ground(foot, kLampHeight + 0.3F), 0.14F, 0.09F, 5);
  for (const Vec2 reach : over) {
    const Vec2 head = foot + (reach - foot) * (kArm / std::max(glm::distance(reach, foot), 0.01F));
    const Vec3 middle = Ground((foot + head) / 2.F, kLampHeight + 0.15F);
    mesh.Paint(post).Box(middle, {0.1F, 0.1F, kArm},
                         AngleAxis(Degrees(std::atan2(head.x - foot.x, head.y - foot.y)), kUp));
    city.props.At(foot, city.materials.glowing)
        .Paint(Color::Hex(0xEDE6D6))
        .Box(Ground(head, kLampHeight), {0.5F, 0.18F, 0.5F});
    city.night.At(head, city.materials.pools)
        .Paint(kWhite)
        .Floor(Ground(head + (reach - head) * 0.3F, 0.02F), Vec2(kPoolSize));
  }
}

void LineRoad(CityBuild& city, const MapRoad& road) {
  const CityMap& map = city.map;
  const float half = road.Width(map.laneWidth) / 2;
  const std::vector<Vec2> line =
      TrimLine(road.path, map.JunctionRadius(road.from) + 5, map.JunctionRadius(road.to) + 5);
  if (line.size() < 2) return;
  const bool highway = road.kind == "highway";
  const float spacing = highway ? 45 : road.kind == "avenue" ? 28 : 34;
  const std::vector<Vec2> right = OffsetLine(line, half + 0.9F), left = OffsetLine(line, -half - 0.9F);
  const std::vector<Vec2> rightKerb = OffsetLine(line, half - 1), leftKerb = OffsetLine(line, -half + 1);
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
  const auto pointOn = [](const std::vector<Vec2>& path, float along) {
    for (size_t i = 1; i < path.size(); ++i) {
      const float piece = glm::distance(path[i - 1], path[i]);
      if (along <= piece || i + 1 == path.size()) return path[i - 1] + (path[i] - path[i - 1]) * Clamp01(along / piece);
      along -= piece;
    }
    return path.back();
  };
  for (float at = spacing / 2; at < length; at += spacing) {
    if (highway) {
      // On the median, lighting both ways.
      AddLamp(city, pointOn(line, at), {pointOn(rightKerb, at), pointOn(leftKerb, at)});
      continue;
    }
    // Both sides, staggered.
    AddLamp(city, pointOn(right, at), {pointOn(rightKerb, at)});
    if (at + spacing / 2 < length)
      AddLamp(city, pointOn(left, at + spacing / 2), {pointOn(leftKerb, at + spacing / 2)});
  }
  if (road.kind != "avenue") return;
  const std::vector<Vec2> rightTrees = OffsetLine(line, half + 2.6F), leftTrees = OffsetLine(line, -half - 2.6F);
  for (float at = spacing / 4; at < length; at += spacing / 2) {
    AddTree(city, pointOn(rightTrees, at), city.random.Range(0.8F, 1.1F));
    AddTree(city, pointOn(leftTrees, at), city.random.Range(0.8F, 1.1F));
  }
}

}  // namespace

void BuildProps(CityBuild& city) {
  for (const MapRoad& road : city.map.roads) LineRoad(city, road);
  for (const Vec2 tree : city.map.trees) AddTree(city, tree, city.random.Range(0.9F, 1.5F));
  for (const MapArea& park : city.map.parks) {
    for (float x = -park.size.x / 2 + 6; x < park.size.x / 2 - 4; x += 11) {
      for (float z = -park.size.y / 2 + 6; z < park.size.y / 2 - 4; z += 11) {
        if (city.random.Chance(0.55F)) {
          AddTree(city, park.at + Vec2(x + city.random.Range(-3, 3), z + city.random.Range(-3, 3)),
                  city.random.Range(0.9F, 1.6F));
        }
      }
    }
  }
}

}  // namespace Tovra
