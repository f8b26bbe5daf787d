/*
 * Assembles the whole static city and hands back the lights that change it at night. The street,
 * block and prop builders run first, and their geometry is gathered in CityChunks by place and
 * material. Finish then turns each group into one rendered object. Last, the glowing materials and
 * the lamp pools are entered in CityLights, which shares those materials with the walls.
 */
#include "content/city/city_world.h"

#include "content/city/city_parts.h"
#include "platform/paint/painter.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr float kCityCull = 700;  // metres; the haze has swallowed what lies further

// The night picture is black wherever nothing shines, so those parts give off no light of their
// own.
SharedMaterial Glowing(const Picture& day, const Picture& night, float gloss = 0) {
  return MakeMaterial({.texture = day, .decal = true, .emissionTexture = night, .gloss = gloss});
}

}  // namespace

CityChunks::Cell& CityChunks::CellAt(Vec2 place, const SharedMaterial& material) {
  // Rounding down, not toward zero, keeps the cells on both sides of the origin apart: with cells
  // of 100, -30 falls in cell -1 and 30 in cell 0.
  const auto key = std::tuple(int(std::floor(place.x / cellSize)), int(std::floor(place.y / cellSize)), material.get());
  Cell& cell = cells[key];
  // The cell holds on to its material, so the address used in the key cannot pass to another
  // material while the cell exists.
  cell.material = material;
  return cell;
}

// Parts added here go into the near and the far mesh alike; Near and Far add to just one of them.
MeshBuilder& CityChunks::At(Vec2 place, const SharedMaterial& material) { return CellAt(place, material).both; }
MeshBuilder& CityChunks::Near(Vec2 place, const SharedMaterial& material) { return CellAt(place, material).near; }
MeshBuilder& CityChunks::Far(Vec2 place, const SharedMaterial& material) { return CellAt(place, material).far; }

std::vector<Object*> CityChunks::Finish(Object& parent, bool castsShadow, float cullDistance) {
  std::vector<Object*> made;
  for (auto& [key, cell] : cells) {
    if (cell.both.IsEmpty() && cell.near.IsEmpty()) continue;
    const std::shared_ptr<MeshData> both = cell.both.Finish();
    // A separate far mesh is worth building only if the cell has parts that differ between the
    // two.
    const bool plainer = farDistance > 0 && !(cell.near.IsEmpty() && cell.far.IsEmpty());
    const Mesh farMesh = plainer ? cell.far.Paint(kWhite).Append(*both).Finish() : nullptr;
    cell.near.Paint(kWhite).Append(*both);
    Object& chunk = parent.AddChild(parent.name + std::to_string(made.size()));
    MeshRenderer& renderer = AddMesh(chunk, cell.near.Finish(), cell.material);
    renderer.castsShadow = castsShadow;
    renderer.cullDistance = cullDistance;
    // A cell with near parts alone yields a far mesh without indices, which is not set.
    if (farMesh && !farMesh->indices.empty()) {
      renderer.farMesh = farMesh;
      renderer.farDistance = farDistance;
    }
    made.push_back(&chunk);
  }
  // Everything gathered is used up here, so geometry has to be added before Finish; a second call
  // would return an empty list.
  cells.clear();
  return made;
}

CityMaterials::CityMaterials(const SharedLook& look)
    : plain(MakeMaterial()),
      glossy(MakeMaterial({.gloss = 0.65F})),
      roads(MakeMaterial({.overlay = 1})),
      lines(MakeMaterial({.overlay = 2})),
      glowing(MakeMaterial()),
      pools(MakeMaterial({.color = look.Paint("lampLight", Color::Hex(0xFFD9A0)).Scaled(0.55F),
                          .texture = Painter(64, 64).Glow({32, 32}, 32, kWhite).Finish(),
                          .blend = Blend::Additive,
                          .unlit = true,
                          .overlay = 3})) {
  // The fallback sign means that the sheet is never painted from an empty list.
  const Picture signPicture = SignsPicture(look.signs.empty() ? std::vector<std::string>{"فروشگاه"} : look.signs);
  signs = MakeMaterial({.texture = signPicture, .emissionTexture = signPicture});
  for (const auto& [name, style] : look.styles) {
    facades[name] = Glowing(FacadePicture(style, false), FacadePicture(style, true), style.curtainWall ? 0.45F : 0);
    shopfronts[name] = Glowing(ShopfrontPicture(style, false), ShopfrontPicture(style, true));
  }
  const BuildingStyle& plainStyle = look.Style("");
  facades[""] = Glowing(FacadePicture(plainStyle, false), FacadePicture(plainStyle, true));
  shopfronts[""] = Glowing(ShopfrontPicture(plainStyle, false), ShopfrontPicture(plainStyle, true));
}

CityLights& BuildCityWorld(const CityMap& map, const SharedLook& look) {
  Object& root = NewObject("World");
  CityBuild city{
      .map = map, .look = look, .materials = CityMaterials(look), .lights = root.Add<CityLights>(), .root = root};
  // These must all run before the first Finish below, which empties the chunks it is called on.
  BuildStreets(city);
  BuildBlocks(city);
  BuildProps(city);

  city.ground.Finish(root.AddChild("Ground"), false, kCityCull);
  city.solid.Finish(root.AddChild("Buildings"), true, kCityCull);
  city.props.Finish(root.AddChild("Props"), true, 260);
  // The pools are kept as objects of their own so that they can be listed as night-only.
  for (Object* pool : city.night.Finish(root.AddChild("LampPools"), false, 180))
    city.lights.nightOnly.emplace_back(*pool);

  // The same paint and fallback as for the pools, so that lamps and the light beneath them match
  // in hue.
  const Color lampLight = look.Paint("lampLight", Color::Hex(0xFFD9A0));
  city.lights.glows.push_back({city.materials.glowing, lampLight.Scaled(2.2F)});
  city.lights.glows.push_back({city.materials.signs, Color{0.5F, 0.5F, 0.5F}});
  for (const auto& [name, facade] : city.materials.facades) {
    // The lit windows are painted mostly in white and greys, which leaves the hue to the style's
    // lit glass.
    city.lights.glows.push_back({facade, look.Style(name).litGlass.Scaled(0.8F)});
  }
  for (const auto& [name, shop] : city.materials.shopfronts) {
    city.lights.glows.push_back({shop, look.Style(name).litGlass.Scaled(0.75F)});
  }
  // The lights belong to the World object and not to the local build state, so the caller may keep
  // adding to them, as the district does with its lanterns.
  return city.lights;
}

}  // namespace Tovra
