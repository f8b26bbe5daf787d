#include "content/city/district_scene.h"

#include "content/city/city_scenes.h"
#include "content/city/city_world.h"
#include "content/content.h"
#include "content/driving/drive_features.h"
#include "content/driving/driving_scene.h"
#include "content/missions/daily_missions.h"
#include "platform/audio/sound_file.h"
#include "platform/net/remote_content.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "shell/tovra_effect_quality_receiver.h"

namespace Tovra {
namespace {

constexpr const char* kBazaarStreet = "راسته بازار";

// The district's map from the content cache. One that cannot be read is removed, so that the next visit fetches it
// again.
std::optional<CityMap> CachedMap() {
  const std::string path = RemoteContent::CachedFile(kDistrictAddress, kDistrictBundle);
  const std::optional<std::string> text = path.empty() ? std::nullopt : Files::Read(path);
  std::string problem = "it is not in the cache";
  if (text) {
    if (std::optional<CityMap> map = ReadCityMap(*text, &problem)) return map;
    Files::Remove(path);
  }
  Log::Error("The district's map cannot be read (" + problem + "); it will be fetched again.");
  return std::nullopt;
}

// Lanterns strung across the bazaar street between its two rows of shops. At night, from the high effect tier up, each
// string lights the street below it.
void AddLanterns(const CityMap& map, CityLights& lights) {
  Object& strings = NewObject("Lanterns");
  auto& receiver = strings.Add<TovraEffectQualityReceiver>();
  Object& lit = strings.AddChild("LanternLights");
  lights.nightOnly.emplace_back(lit);
  const SharedMaterial glowing = MakeMaterial();
  lights.glows.push_back({glowing, Color::Hex(0xFFB860).Scaled(1.3F)});
  MeshBuilder wires, lanterns;
  wires.Paint(Color::Hex(0x2C2A28));
  lanterns.Paint(Color::Hex(0xF2C27A));
  for (const MapRoad& road : map.roads) {
    if (road.name != kBazaarStreet) continue;
    const Vec2 from = road.path.front(), to = road.path.back(), along = glm::normalize(to - from);
    const Vec2 across{along.y, -along.x};
    const float half = road.Width(map.laneWidth) / 2 + 4;  // to the building line on each side
    for (float at = 14; at < road.Length() - 14; at += 16) {
      const Vec2 middle = from + along * at;
      const Vec3 left(middle.x - across.x * half, 6.2F, middle.y - across.y * half);
      const Vec3 right(middle.x + across.x * half, 6.2F, middle.y + across.y * half);
      const Vec3 low(middle.x, 5.6F, middle.y);
      wires.Tube(left, low, 0.025F, 0.025F, 4).Tube(low, right, 0.025F, 0.025F, 4);
      for (const float t : {0.3F, 0.65F}) {
        const Vec3 hanging = Lerp(left, low, t) - kUp * 0.35F, twin = Lerp(right, low, t) - kUp * 0.35F;
        lanterns.Ball(hanging, {0.28F, 0.4F, 0.28F}, 6).Ball(twin, {0.28F, 0.4F, 0.28F}, 6);
      }
      auto& light = lit.AddChild("Lantern", low - kUp * 0.4F, Euler(90, 0, 0)).Add<Light>();
      light.color = Color::Hex(0xFFC880);
      light.range = 14;
      light.intensity = 0.6F;
      receiver.extraLights.emplace_back(light);
    }
  }
  if (!wires.IsEmpty()) AddMesh(strings.AddChild("Wires"), wires.Finish(), MakeMaterial()).castsShadow = false;
  if (!lanterns.IsEmpty()) AddMesh(strings.AddChild("Heads"), lanterns.Finish(), glowing).castsShadow = false;
}

// Heard everywhere in the district, looping; the district is silent without its sound file.
void AddAmbience() {
  const std::string path = RemoteContent::CachedFile(kDistrictAddress, kDistrictAmbience);
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : Files::Read(path);
  AudioClip clip = bytes ? DecodeSound(kDistrictAmbience, *bytes) : nullptr;
  if (!clip) return Log::Warning("The district's sound is missing or damaged.");
  auto& ambience = NewObject("Ambience").Add<AudioSource>();
  ambience.clip = std::move(clip);
  ambience.loop = true;
  ambience.volume = 0.35F;
  ambience.playOnEnable = true;
}

// Built like the cities, from its map and the look that they share. Without its map the player is taken back to the
// garage, whose tile fetches it again; without the shared look start-up fetches that and comes back here.
void BuildDistrict() {
  const std::optional<CityMap> map = CachedMap();
  if (!map) {
    Scenes::Load("Garage");
    return;
  }
  const std::optional<SharedLook> look = LoadSharedLook("shared_assets_bundle");
  if (!look) return RecoverFromDamagedData(kDistrictAddress);
  ForgetDamagedData(kDistrictAddress);
  CityLights& lights = BuildCityWorld(*map, *look);
  AddLanterns(*map, lights);
  AddAmbience();
  const DrivingScene driving =
      BuildDrivingScene({.start = Vec3(map->spawnAt.x, 0.05F, map->spawnAt.y), .heading = map->spawnHeading});
  AddDailyMissions(driving.screen);
  AddDriveFeatures(driving);
  // The district has no stored time of its own: its day turns to night as one plays.
  AddDayNightCycle(driving);
}

}  // namespace

void RegisterDistrictScene() { Scenes::Register(kDistrictAddress, {BuildDistrict}); }

}  // namespace Tovra
