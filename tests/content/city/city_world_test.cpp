#include "content/city/city_world.h"

#include <set>

#include "content/city/city_parts.h"

#include "content/city/district_scene.h"
#include "content/common/daylight.h"
#include "garage/game_car_spawner.h"
#include "platform/net/remote_content.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "shell/tovra_effect_quality_receiver.h"
#include "support/player.h"

namespace Tovra {
namespace {

CityMap MapOf(const std::string& file) {
  return ReadCityMap(Files::Read(Files::ProgramPath("assets/maps/") + file).value_or("")).value_or(CityMap());
}

// Nothing fixed stands in any lane: no building, frontage, kerb or landmark where traffic drives.
void ExpectLanesClear(Player& player, const std::string& scene, const std::string& file, int fewestLanes = 50) {
  SCOPED_TRACE(scene);
  player.Open(scene);
  ASSERT_EQ(Scenes::ActiveName(), scene);
  const CityMap map = MapOf(file);
  ASSERT_FALSE(map.roads.empty());
  int lanes = 0;
  for (const MapRoad& road : map.roads) {
    for (const auto& [forward, count] : {std::pair(true, road.lanesForward), std::pair(false, road.lanesBackward)}) {
      for (int lane = 0; lane < count; ++lane, ++lanes) {
        const std::vector<Vec2> line = map.LaneLine(road, forward, lane);
        for (size_t i = 1; i < line.size(); ++i) {
          const Vec3 from(line[i - 1].x, 0.5F, line[i - 1].y), to(line[i].x, 0.5F, line[i].y);
          const std::optional<RayHit> hit = Physics::Raycast(from, to - from, Distance(from, to), {.fixedOnly = true});
          EXPECT_FALSE(hit) << road.id << (forward ? " forward " : " backward ") << lane << " is blocked at "
                            << hit->point.x << ", " << hit->point.z << " by " << hit->collider->object->name << " at "
                            << hit->collider->object->Position().x << ", " << hit->collider->object->Position().z;
        }
      }
    }
  }
  EXPECT_GT(lanes, fewestLanes);
  // Nor does a tree or a lamp post, which the traffic's rays see past: posts stand off the carriageway or on a
  // median.
  const Object* posts = FindObject("Posts");
  ASSERT_TRUE(posts);
  for (const Object* post : posts->Children()) {
    const Vec2 at(post->Position().x, post->Position().z);
    for (const MapRoad& road : map.roads) {
      const float off = road.DistanceTo(at);
      EXPECT_TRUE(off > road.Width(map.laneWidth) / 2 || off < road.median / 2)
          << "a post stands on " << road.id << " at " << at.x << ", " << at.y;
    }
  }
  // The ground holds a car anywhere inside the walls, and no edge lets it out.
  for (const Vec2 place : {map.size * 0.45F, -map.size * 0.45F, map.spawnAt}) {
    EXPECT_TRUE(Physics::Raycast({place.x, 20, place.y}, -kUp, 40, {.fixedOnly = true}));
  }
  // Seen from outside, the first thing at the edge is a wall, all along it.
  for (const Vec3 out : {kRight, -kRight, kForward, -kForward}) {
    const float reach = Dot(Vec3(map.size.x, 0, map.size.y), glm::abs(out)) / 2;
    for (const float along : {-0.45F, -0.2F, 0.F, 0.25F, 0.45F}) {
      const Vec3 from = Cross(out, kUp) * (along * map.size.x) + out * (reach + 20) + Vec3(0, 1, 0);
      const std::optional<RayHit> wall = Physics::Raycast(from, -out, 40, {.fixedOnly = true});
      ASSERT_TRUE(wall) << "a car could leave across the edge at " << from.x << ", " << from.z;
      EXPECT_NEAR(Dot(wall->point, out), reach, 1);
    }
  }
}

TEST(CityWorld, EveryLaneIsClearToDrive) {
  Player player;
  ExpectLanesClear(player, "City", "city.json");
  ExpectLanesClear(player, "City2", "city2.json");
}

// A cell's detail is drawn near it and its stand-ins afar; what both share keeps its own colours in each.
TEST(CityWorld, ACellSeenFromAfarSwapsItsDetailForItsStandIns) {
  constexpr Color kDim{0.5F, 0.5F, 1, 1};
  Player player;
  std::vector<Object*> made;
  SharedMaterial plain;
  player.Stage([&] {
    plain = MakeMaterial();
    const SharedMaterial glass = MakeMaterial({.gloss = 0.5F});
    CityChunks chunks(100, 60);
    chunks.At({10, 10}, plain).Paint(kRed).Box({10, 1, 10}, Vec3(2));
    // Drawing another colour with the detail must not tint the shared part.
    chunks.Near({20, 20}, plain).Paint(kGreen).Box({20, 1, 20}, Vec3(1));
    chunks.Far({20, 20}, plain).Paint(kDim).Floor({20, 0.1F, 20}, Vec2(1));
    chunks.At({30, 30}, glass).Paint(kWhite).Box({30, 1, 30}, Vec3(1));
    made = chunks.Finish(NewObject("Cells"), true, 500);
  });
  ASSERT_EQ(made.size(), 2U);
  const auto colours = [](const Mesh& mesh) {
    std::set<std::array<uint8_t, 4>> found;
    for (const Vertex& vertex : mesh->vertices) found.insert(vertex.color);
    return found;
  };
  // The cells come in the order of their materials' places in memory.
  if (made[0]->Get<MeshRenderer>()->material != plain) std::swap(made[0], made[1]);
  const MeshRenderer& mixed = *made[0]->Get<MeshRenderer>();
  ASSERT_TRUE(mixed.farMesh);
  EXPECT_EQ(mixed.farDistance, 60);
  EXPECT_EQ(colours(mixed.mesh), (std::set{PackColor(kRed), PackColor(kGreen)}));
  EXPECT_EQ(colours(mixed.farMesh), (std::set{PackColor(kRed), PackColor(kDim)}));
  EXPECT_EQ(mixed.farMesh->indices.size(), mixed.mesh->indices.size() - 12 * 3 + 2 * 3);
  // A cell with nothing but shared geometry is drawn the same from everywhere.
  EXPECT_FALSE(made[1]->Get<MeshRenderer>()->farMesh);
}

// The district arrives as remote content; once it is fetched it opens from the cache like any city.
void FetchDistrict(Player& player) {
  auto fetched = std::make_shared<ContentOperation>();
  player.Stage([fetched] {
    NewObject("Fetch").Add<Canvas>().Start(RemoteContent::DownloadDependencies(kDistrictAddress, fetched));
  });
  ASSERT_TRUE(player.WaitUntil([&] { return fetched->isDone; }));
  ASSERT_TRUE(fetched->succeeded) << fetched->error;
}

TEST(CityWorld, TheDistrictHasItsStreetsShopsLanternsAndTheCar) {
  Player player;
  FetchDistrict(player);
  ExpectLanesClear(player, kDistrictAddress, "district.json", 40);
  ASSERT_TRUE(player.WaitUntil([] { return Find<GameCarSpawner>() && Find<GameCarSpawner>()->currentCar; }));
  const CityMap map = MapOf("district.json");
  const Vec3 car = Find<GameCarSpawner>()->currentCar->Position();
  EXPECT_LT(glm::distance(Vec2(car.x, car.z), map.spawnAt), 3);
  // Shops line the bazaar street on both sides, at a storey's height, across the pavement from the kerb.
  for (const float side : {-1.F, 1.F}) {
    const Vec3 from(0, 2, -60), across = kRight * side;
    const std::optional<RayHit> shop = Physics::Raycast(from, across, 20, {.fixedOnly = true});
    ASSERT_TRUE(shop) << side;
    EXPECT_NEAR(std::abs(shop->point.x), 8, 1);
  }
  const auto drawn = [](const char* part) {
    const Object* object = FindObject(part);
    return object ? object->GetAllInChildren<MeshRenderer>().size() : 0U;
  };
  EXPECT_GT(drawn("Ground"), 0U);
  EXPECT_GT(drawn("Buildings"), 0U);
  EXPECT_GT(drawn("Heads"), 0U);
  // The lanterns glow at night, and light the street only then and from the high effect tier up.
  CityLights* lights = Find<CityLights>();
  auto* tiers = FindObject("Lanterns")->Get<TovraEffectQualityReceiver>();
  ASSERT_TRUE(lights && tiers);
  const auto lit = [] {
    return std::ranges::count_if(FindObject("Lanterns")->GetAllInChildren<Light>(Search::All),
                                 [](const Light* light) { return light->IsActive(); });
  };
  EXPECT_EQ(lit(), 0);
  player.Look("district_day");
  ApplyTimeOfDay(*FindDaylight(), 22);
  lights->SetNight(1);
  player.Look("district_night");
  EXPECT_NE(FindObject("Heads")->Get<MeshRenderer>()->material->emission.Rgb(), kZero);
  EXPECT_GE(lit(), 8);
  tiers->ApplyQuality(TovraEffectQuality::Medium);
  EXPECT_EQ(lit(), 0);
  tiers->ApplyQuality(TovraEffectQuality::High);
  EXPECT_GE(lit(), 8);
  EXPECT_EQ(player.Heard("district_ambience.mp3"), 1);
}

// Fetched once through the garage's panel, the tile opens the district straight away, fetching again what was lost.
TEST(CityWorld, AnUnreadableDistrictMapIsFetchedAgainFromTheGarage) {
  Player player;
  FetchDistrict(player);
  Prefs::SetInt("CitySceneDownloaded", 1);
  const std::string cached = RemoteContent::CachedFile(kDistrictAddress, kDistrictBundle);
  ASSERT_TRUE(Files::Write(cached, "{\"roads\": [1, 2"));
  player.Open(kDistrictAddress);
  player.WaitForScene("Garage");
  EXPECT_EQ(player.Logged("The district's map cannot be read"), 1);
  EXPECT_FALSE(Files::Exists(cached));
  player.ClosePrompts();
  player.GoTo("بازارچه", kDistrictAddress);
  EXPECT_TRUE(Find<CityLights>());
  EXPECT_TRUE(ReadCityMap(Files::Read(cached).value_or("")));
}

TEST(CityWorld, NightLightsTheWindowsAndThePavements) {
  Player player;
  player.Open("City");
  CityLights* lights = Find<CityLights>();
  ASSERT_TRUE(lights);
  const auto glowing = [] {
    int count = 0;
    for (const MeshRenderer* renderer : FindAll<MeshRenderer>()) count += renderer->material->emission.Rgb() != kZero;
    return count;
  };
  const auto pools = [] { return FindObject("LampPools")->GetAllInChildren<MeshRenderer>().size(); };
  EXPECT_EQ(glowing(), 0);
  EXPECT_EQ(pools(), 0U);
  lights->SetNight(1);
  EXPECT_GT(glowing(), 20);
  EXPECT_GT(pools(), 5U);
  lights->SetNight(0.1F);
  EXPECT_EQ(glowing(), 0);
  EXPECT_EQ(pools(), 0U);
}

TEST(CityWorld, AnUnreadableMapIsFetchedAgainAndTheCityStillOpens) {
  Player player;
  player.OpenGarage();
  ASSERT_TRUE(Files::Write(player.folder / "city_bundle", "{\"roads\": [1, 2"));
  player.GoTo("مرکز شهر", "Startup");
  player.WaitForScene("City");
  EXPECT_EQ(player.Logged("city_bundle cannot be read"), 1);
  EXPECT_TRUE(Find<CityLights>());
  EXPECT_TRUE(ReadCityMap(Files::Read(player.folder / "city_bundle").value_or("")));
}

}  // namespace
}  // namespace Tovra
