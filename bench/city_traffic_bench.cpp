#include "bench.h"
#include "content/city/city_map.h"
#include "driving/traffic/traffic_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra::Bench {
namespace {

void CopyBundles() {
  for (const char* name : {"shared_assets_bundle", "city_bundle", "city2_bundle"}) {
    std::filesystem::copy(Files::ProgramPath("served/tovra_bundles/android/") + name, Files::DataPath(name));
  }
}

// Lets the spawner fill the streets around the player.
void FillTraffic(MeasuredGame& measured) {
  for (int frame = 0; frame < 60 * 60 && TrafficManager::Instance->activeCars.size() < 15; ++frame)
    measured.Frame(false);
}

const Benchmark physics("city_physics", [] {
  MeasuredGame measured(Display::None);
  CopyBundles();
  // Every paid feature of the first car, so that the sport layer acts too.
  for (const char* feature : {"hatch_UP_VQK_SPORT", "hatch_UP_NITRO", "hatch_UP_BACKFIRE"})
    Prefs::SetFlag(feature, true);
  measured.Open("City");
  FillTraffic(measured);
  std::vector<double> steps;
  // Only the steps with the full fifteen cars count.
  for (int frame = 0; frame < 120 * 60; ++frame) {
    measured.Frame(false);
    if (TrafficManager::Instance->activeCars.size() < 15) continue;
    for (const float seconds : measured.game->engine.stepCosts) steps.push_back(seconds * 1000);
  }
  Report("city_physics_step_p99_ms", Percentile(steps, 99));
  Report("city_physics_step_median_ms", Percentile(steps, 50));
  Report("city_physics_steps_with_15_cars", double(steps.size()));
});

void MeasureFrames(const char* name, int time, int weather) {
  MeasuredGame measured(Display::Offscreen);
  CopyBundles();
  Prefs::SetInt("SelectedTime", time);
  Prefs::SetInt("SelectedWeather", weather);
  measured.Open("City");
  FillTraffic(measured);
  for (int frame = 0; frame < 60; ++frame) measured.Frame();
  std::vector<double> frames;
  for (int frame = 0; frame < 300; ++frame) frames.push_back(measured.Frame());
  Report(name, Percentile(frames, 50));
}

const Benchmark dayFrame("city_frame_day", [] { MeasureFrames("city_frame_day_median_ms", 0, 0); });
const Benchmark rainFrame("city_frame_night_rain", [] { MeasureFrames("city_frame_night_rain_median_ms", 1, 3); });
const Benchmark snowFrame("city_frame_snow", [] { MeasureFrames("city_frame_day_snow_median_ms", 0, 2); });

// A loop over a city's main roads, each road in its rightmost lane, in the order given; `forward` is whether the
// loop runs from the road's first node to its second.
struct Leg {
  const char* road;
  bool forward;
};

// The points of the loop, each with the speed to drive towards it at: street speed, and more on the highway.
std::vector<std::pair<Vec3, float>> LoopThrough(const CityMap& map, const std::vector<Leg>& legs) {
  std::vector<std::pair<Vec3, float>> points;
  for (const Leg& leg : legs) {
    const auto road = std::ranges::find_if(map.roads, [&](const MapRoad& line) { return line.id == leg.road; });
    if (road == map.roads.end()) throw std::runtime_error(std::string("No road ") + leg.road);
    const int lanes = leg.forward ? road->lanesForward : road->lanesBackward;
    const float kmh = road->kind == "highway" ? 70 : 45;
    for (const Vec2 point : map.LaneLine(*road, leg.forward, lanes - 1)) points.push_back({{point.x, 0, point.y}, kmh});
  }
  return points;
}

// Whether a traffic car is in the camera's picture, within 120 m of it, with nothing built in between.
bool TrafficInView(const Object& player) {
  const Camera* camera = Camera::Main();
  if (!camera || !TrafficManager::Instance) return false;
  const Vec3 eye = camera->object->Position();
  const Mat4 viewProjection = camera->ViewProjection(1280.F / 720);
  for (const Object* car : TrafficManager::Instance->activeCars) {
    if (!car) continue;
    const Vec3 middle = car->Position() + kUp * 0.8F;
    const float distance = Distance(middle, eye);
    if (distance > 120) continue;
    if (!InPicture(viewProjection, middle)) continue;
    const std::optional<RayHit> hit =
        Physics::Raycast(eye, (middle - eye) / distance, distance, {.except = &player, .fixedOnly = true});
    if (!hit) return true;
  }
  return false;
}

// Whether the camera's picture shows some of a car: a corner of its solid box, or its middle, with nothing built in
// between.
bool CarInView(const Object& car, const Object& player) {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vec3 eye = camera->object->Position();
  const Mat4 viewProjection = camera->ViewProjection(1280.F / 720);
  std::vector<Vec3> points{car.Position() + kUp * 0.8F};
  for (const Collider* shape : car.GetAllInChildren<Collider>(Search::All)) {
    if (shape->isTrigger || shape->shape != Collider::Shape::Box) continue;
    std::ranges::copy(shape->Corners(), std::back_inserter(points));
  }
  return std::ranges::any_of(points, [&](const Vec3 point) {
    if (!InPicture(viewProjection, point)) return false;
    const float distance = Distance(point, eye);
    return !Physics::Raycast(eye, (point - eye) / distance, distance, {.except = &player, .fixedOnly = true});
  });
}

// Counts the traffic cars that have appeared since it last looked, and those of them that the camera showed at
// once, where they were placed.
struct Arrivals {
  std::set<std::pair<uint32_t, uint32_t>> known;  // lifetimes, so that a new car in an old one's memory counts
  int cars = 0, inView = 0;

  void Look(const Object& player) {
    std::set<std::pair<uint32_t, uint32_t>> now;
    for (const Object* car : TrafficManager::Instance->activeCars) {
      if (!car) continue;
      const std::pair life{car->Life().slot, car->Life().generation};
      now.insert(life);
      if (known.contains(life)) continue;
      ++cars;
      inView += CarInView(*car, player);
    }
    known = std::move(now);
  }
};

// Drives the player's car round the loop at street speed, slowing for the corners and for a car ahead in its lane,
// and counts the frames in which the camera shows traffic.
void DriveAndWatch(const std::string& scene, const std::string& mapFile, const std::vector<Leg>& legs,
                   const std::string& name, bool reportLongest) {
  Arrivals arrivals;
  {  // A player who waits at the start for 50 s, looking down the road.
    MeasuredGame measured(Display::None);
    CopyBundles();
    measured.Open(scene);
    int framesWithTraffic = 0;
    for (int frame = 0; frame < 50 * 60; ++frame) {
      measured.Frame(false);
      if (!Vehicles::ActivePlayer()) continue;
      arrivals.Look(*Vehicles::ActivePlayer()->object);
      if (frame >= 5 * 60) framesWithTraffic += TrafficInView(*Vehicles::ActivePlayer()->object);
    }
    Report(name + "_parked_traffic_in_view", framesWithTraffic / (45. * 60));
  }
  arrivals.known.clear();
  // A player who drives off after a few seconds.
  MeasuredGame measured(Display::None);
  CopyBundles();
  measured.Open(scene);
  const std::optional<CityMap> map = LoadCityMap(mapFile);
  if (!map) throw std::runtime_error("The map " + mapFile + " cannot be read");
  const std::vector<std::pair<Vec3, float>> loop = LoopThrough(*map, legs);
  for (int frame = 0; frame < 5 * 60; ++frame) measured.Frame(false);
  CarController& car = *Vehicles::ActivePlayer();
  car.externalControl = true;
  size_t next = 0;
  {  // from the start to the nearest point of the loop
    float nearest = 1e9F;
    for (size_t i = 0; i < loop.size(); ++i) {
      const Vec3 ahead = loop[i].first - car.object->Position();
      if (Dot(ahead, car.object->Forward()) > 5 && Length(ahead) < nearest) {
        nearest = Length(ahead);
        next = i;
      }
    }
  }
  int frames = 0, framesWithTraffic = 0, without = 0, longestWithout = 0;
  for (; frames < 200 * 60; ++frames) {
    const Vec3 position = car.object->Position();
    while (Length(Horizontal(loop[next].first - position)) < 8) next = (next + 1) % loop.size();
    const auto [target, kmh] = loop[next];
    const float bearing = DeltaAngle(Heading(car.object->Forward()), Heading(target - position));
    float wanted = std::abs(bearing) > 25 ? 20.F : kmh;
    for (const Object* other : TrafficManager::Instance->activeCars) {
      if (!other) continue;
      const Vec3 local = car.object->ToLocal(other->Position());
      if (local.z > 0 && local.z < 16 && std::abs(local.x) < 2) wanted = std::min(wanted, (local.z - 7) * 3);
    }
    car.steerInput = Clamp(bearing / 30, -1, 1);
    car.throttleInput = car.speed < wanted ? Clamp01((wanted - car.speed) / 15) : 0;
    car.brakeInput = car.speed > wanted + 3 ? Clamp01((car.speed - wanted) / 10) : 0;
    car.handbrakeInput = 0;
    measured.Frame(false);
    arrivals.Look(*car.object);
    const bool seen = TrafficInView(*car.object);
    framesWithTraffic += seen;
    without = seen ? 0 : without + 1;
    longestWithout = std::max(longestWithout, without);
  }
  Report(name + "_traffic_in_view", double(framesWithTraffic) / frames);
  if (reportLongest) Report(name + "_longest_without_traffic_s", longestWithout / 60.);
  // Of the cars that appeared while the player waited and while it drove.
  Report(name + "_traffic_appearing_in_view", double(arrivals.inView) / std::max(arrivals.cars, 1));
}

// City: up its middle avenue, east along a street, and round the avenues of the north and west.
const Benchmark cityView("city_traffic_view", [] {
  DriveAndWatch("City", "city_bundle",
                {{"ns_0_-200", true},
                 {"ew_-100_0", true},
                 {"ew_-100_100", true},
                 {"ns_200_-100", true},
                 {"ns_200_0", true},
                 {"ns_200_100", true},
                 {"ew_200_100", false},
                 {"ew_200_0", false},
                 {"ew_200_-100", false},
                 {"ew_200_-200", false},
                 {"ns_-200_100", false},
                 {"ns_-200_0", false},
                 {"ns_-200_-100", false},
                 {"ns_-200_-200", false},
                 {"ew_-200_-200", true},
                 {"ew_-200_-100", true}},
                "city", true);
});

// City2: down the ramp to the ring road, round to the east ramp, and back along the two boulevards.
const Benchmark city2View("city2_traffic_view", [] {
  DriveAndWatch("City2", "city2_bundle",
                {{"ramp_s", true},
                 {"ring_se", true},
                 {"ramp_e", false},
                 {"ew_0_125", false},
                 {"ew_0_0", false},
                 {"ns_0_-125", false},
                 {"ns_0_-250", false}},
                "city2", false);
});

}  // namespace
}  // namespace Tovra::Bench
