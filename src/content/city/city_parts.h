// What the city's builders share: cells of merged geometry, the materials and the map's look.
#pragma once

#include <map>
#include <tuple>

#include "content/city/city_lights.h"
#include "content/city/city_map.h"
#include "platform/core/random.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {

inline Vec3 Ground(Vec2 place, float height = 0) { return {place.x, height, place.y}; }
inline Vec2 Flat(Vec3 point) { return {point.x, point.z}; }
// To the right of a direction on the map.
inline Vec2 RightOf(Vec2 direction) { return {direction.y, -direction.x}; }

// Static geometry gathered into square cells, one mesh for each cell and material, so that each is culled whole
// and drawn in one call. A cell seen from afar is drawn without its small details, or with plainer stand-ins.
class CityChunks {
 public:
  // `farDistance`: metres from the cell beyond which its distant mesh is drawn.
  CityChunks(float cellSize, float farDistance = 0) : cellSize(cellSize), farDistance(farDistance) {}

  // Seen from near and from afar.
  MeshBuilder& At(Vec2 place, const SharedMaterial& material);
  // Only seen from near.
  MeshBuilder& Near(Vec2 place, const SharedMaterial& material);
  // Only seen from afar, in place of what `Near` holds.
  MeshBuilder& Far(Vec2 place, const SharedMaterial& material);
  // One object for each mesh, under `parent`.
  std::vector<Object*> Finish(Object& parent, bool castsShadow, float cullDistance);

 private:
  struct Cell {
    SharedMaterial material;
    MeshBuilder both, near, far;
  };

  Cell& CellAt(Vec2 place, const SharedMaterial& material);

  float cellSize, farDistance;
  std::map<std::tuple<int, int, const Material*>, Cell> cells;
};

struct CityMaterials {
  SharedMaterial plain;    // vertex colours only
  SharedMaterial glossy;   // glass and metal
  SharedMaterial roads;    // asphalt, lying over the ground
  SharedMaterial lines;    // paint on the asphalt
  SharedMaterial glowing;  // lamp heads and lit signs' frames
  SharedMaterial signs;    // the shop signs' picture
  SharedMaterial pools;    // light on the pavement under a lamp
  std::map<std::string, SharedMaterial> facades, shopfronts;

  explicit CityMaterials(const SharedLook& look);
};

struct CityBuild {
  const CityMap& map;
  const SharedLook& look;
  CityMaterials materials;
  CityChunks ground{240}, solid{180, 110}, props{120, 90}, night{180};
  CityLights& lights;
  Object& root;
  RandomSource random{20260};

  Color Paint(const std::string& name, Color fallback) const { return look.Paint(name, fallback); }
};

// The ground, roads with their markings, lots, the square's island and the walls at the map's edge.
void BuildStreets(CityBuild& city);
// Pavements, buildings with their shops and signs, and the landmarks.
void BuildBlocks(CityBuild& city);
// Trees and street lamps.
void BuildProps(CityBuild& city);

// A shop sign's place in the signs' picture.
Rect SignArea(int sign);
Picture SignsPicture(const std::vector<std::string>& signs);
// One repeat of a facade: 4 bays by 4 floors, windows over a see-through wall, and which of them glow at night.
Picture FacadePicture(const BuildingStyle& style, bool lit);
Picture ShopfrontPicture(const BuildingStyle& style, bool lit);

}  // namespace Tovra
