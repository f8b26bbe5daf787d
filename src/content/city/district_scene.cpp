#include "content/city/district_scene.h"

#include "content/driving/driving_scene.h"
#include "platform/audio/sound_file.h"
#include "platform/core/json.h"
#include "platform/net/remote_content.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "shell/tovra_effect_quality_receiver.h"

namespace Tovra {
namespace {

constexpr float kKerb = 0.12F, kLaneLine = 0.02F;
constexpr Color kLine = Color::Hex(0xECE8DC), kPavement = Color::Hex(0xA9A39A), kRoof = Color::Hex(0x6B5E55);
constexpr Color kWindow = Color::Hex(0x2E3B46), kTrunk = Color::Hex(0x6A4B33), kLeaves = Color::Hex(0x4F7A3A);

Color ColorOf(const Json& text, Color fallback) {
  const std::string hex = text.AsString();
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  uint32_t rgb = 0;
  for (const char c : hex.substr(1)) {
    const int digit = std::isdigit(c) ? c - '0' : std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
    if (digit < 0) return fallback;
    rgb = rgb * 16 + uint32_t(digit);
  }
  return Color::Hex(rgb);
}

Vec2 PointOf(const Json& pair) { return {pair.At(0).AsFloat(), pair.At(1).AsFloat()}; }

// Buildings and props in squares of this many metres, so that what is out of view is not drawn and each square is
// lit by the lamps near it.
constexpr float kChunk = 60;

class Chunks {
 public:
  MeshBuilder& At(Vec2 place) {
    return builders[{int(std::floor(place.x / kChunk)), int(std::floor(place.y / kChunk))}];
  }
  void AddTo(Object& city) {
    for (auto& [cell, builder] : builders) {
      if (!builder.IsEmpty()) AddMesh(city.AddChild("Chunk"), builder.Finish(), MakeMaterial());
    }
  }

 private:
  std::map<std::pair<int, int>, MeshBuilder> builders;
};

void AddRoads(const Json& map, MeshBuilder& ground) {
  const Color asphalt = ColorOf(map["asphalt"], Color::Hex(0x3C3D40));
  for (const Json& road : map["roads"].Items()) {
    const Vec2 from = PointOf(road["from"]), to = PointOf(road["to"]);
    const float width = Clamp(road["width"].AsFloat(10), 4, 40), length = glm::length(to - from);
    if (length < 1) continue;
    const Vec2 middle = (from + to) / 2.F;
    const Quat along = Euler(0, glm::degrees(std::atan2(to.x - from.x, to.y - from.y)), 0);
    // Pavements beside the road, the road itself, and its dashed middle line.
    ground.Paint(kPavement).Box({middle.x, kKerb / 2, middle.y}, {width + 6, kKerb, length + 6}, along);
    ground.Paint(asphalt).Box({middle.x, kKerb + 0.005F, middle.y}, {width, 0.01F, length + width}, along);
    const Vec3 direction = along * kForward;
    ground.Paint(kLine);
    for (float at = -length / 2 + 2; at < length / 2 - 2; at += 6) {
      const Vec3 place = Vec3(middle.x, kKerb + 0.01F + kLaneLine / 2, middle.y) + direction * (at + 1.5F);
      ground.Box(place, {0.2F, kLaneLine, 3}, along);
    }
  }
}

void AddBlocks(const Json& map, Object& city, Chunks& chunks) {
  for (const Json& block : map["blocks"].Items()) {
    const Vec2 at = PointOf(block["at"]);
    MeshBuilder& buildings = chunks.At(at);
    const Vec3 size = glm::clamp(
        Vec3(block["size"].At(0).AsFloat(10), block["size"].At(1).AsFloat(8), block["size"].At(2).AsFloat(10)), Vec3(2),
        Vec3(80));
    buildings.Paint(ColorOf(block["color"], Color::Hex(0xD9B58C))).Box({at.x, size.y / 2, at.y}, size);
    buildings.Paint(kRoof).Box({at.x, size.y + 0.2F, at.y}, {size.x + 0.6F, 0.4F, size.z + 0.6F});
    // A band of windows on every floor, on all four sides.
    buildings.Paint(kWindow);
    for (float floor = 2; floor + 1.5F < size.y; floor += 3) {
      buildings.Box({at.x, floor + 0.6F, at.y}, {size.x + 0.06F, 1.2F, size.z * 0.8F});
      buildings.Box({at.x, floor + 0.6F, at.y}, {size.x * 0.8F, 1.2F, size.z + 0.06F});
    }
    AddBoxCollider(city, {at.x, size.y / 2, at.y}, size);
  }
}

// The lamps light the street only from the high effect tier up.
void AddStreetLife(const Json& map, Object& city, Chunks& chunks) {
  auto& receiver = city.Add<TovraEffectQualityReceiver>();
  for (const Json& lamp : map["lamps"].Items()) {
    const Vec2 at = PointOf(lamp);
    MeshBuilder& props = chunks.At(at);
    props.Paint(Color::Hex(0x4A4D52)).Tube({at.x, 0, at.y}, {at.x, 5, at.y}, 0.09F, 0.07F, 6);
    props.Paint(Color::Hex(0xFFF1C9)).Ball({at.x, 5.1F, at.y}, Vec3(0.3F), 6);
    auto& light = city.AddChild("Lamp", {at.x, 5, at.y}, Euler(90, 0, 0)).Add<Light>();
    light.color = Color::Hex(0xFFD9A0);
    light.range = 14;
    light.intensity = 0.6F;
    receiver.extraLights.emplace_back(light);
  }
  for (const Json& tree : map["trees"].Items()) {
    const Vec2 at = PointOf(tree);
    MeshBuilder& props = chunks.At(at);
    props.Paint(kTrunk).Tube({at.x, 0, at.y}, {at.x, 2.4F, at.y}, 0.22F, 0.16F, 6);
    props.Paint(kLeaves).Ball({at.x, 3.6F, at.y}, {1.9F, 1.7F, 1.9F}, 8);
    AddBoxCollider(city, {at.x, 1.2F, at.y}, {0.5F, 2.4F, 0.5F});
  }
}

// Heard everywhere in the district, looping; the district is silent without its sound file.
void AddAmbience(Object& city) {
  const std::string path = RemoteContent::CachedFile(kDistrictAddress, kDistrictAmbience);
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : Files::Read(path);
  AudioClip clip = bytes ? DecodeSound(kDistrictAmbience, *bytes) : nullptr;
  if (!clip) return Log::Warning("The district's sound is missing or damaged.");
  auto& ambience = city.AddChild("Ambience").Add<AudioSource>();
  ambience.clip = std::move(clip);
  ambience.loop = true;
  ambience.volume = 0.35F;
  ambience.playOnEnable = true;
}

void BuildDistrict() {
  const std::string path = RemoteContent::CachedFile(kDistrictAddress, kDistrictBundle);
  const std::optional<std::string> text = path.empty() ? std::nullopt : Files::Read(path);
  const std::optional<Json> parsed = text ? Json::Parse(*text) : std::nullopt;
  if (!parsed) Log::Error("The district's map is not in the cache; only its ground is built.");
  const Json map = parsed.value_or(Json());

  Object& city = NewObject("District");
  const float size = Clamp(map["size"].AsFloat(300), 50, 2000);
  AddBoxCollider(city, {0, -1, 0}, {size, 2, size});
  MeshBuilder ground;
  Chunks chunks;
  ground.Paint(ColorOf(map["ground"], Color::Hex(0x7E8C5A))).Floor(kZero, {size, size});
  AddRoads(map, ground);
  AddBlocks(map, city, chunks);
  AddStreetLife(map, city, chunks);
  AddMesh(city.AddChild("Ground"), ground.Finish(), MakeMaterial()).castsShadow = false;
  chunks.AddTo(city);

  AddAmbience(city);
  const Json& start = map["start"];
  const Vec2 at = start.IsObject() ? PointOf(start["at"]) : Vec2(0, -size / 3);
  BuildDrivingScene({.start = {at.x, kKerb + 0.3F, at.y}, .heading = start["heading"].AsFloat()});
}

}  // namespace

void RegisterDistrictScene() { Scenes::Register(kDistrictAddress, {BuildDistrict}); }

}  // namespace Tovra
