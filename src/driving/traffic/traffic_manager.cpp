#include "driving/traffic/traffic_manager.h"

#include "driving/traffic/npc_vehicle_controller.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace Tovra {

void TrafficManager::OnStart() {
  playerTransform = FindWithTag("Player");
  if (!playerTransform) Log::Warning("[TrafficManager] Player tag پیدا نشد!");
  RefreshSpawnNodes();
  if (npcCarTemplates.empty()) Log::Error("[TrafficManager] هیچ قالب ماشین ترافیکی تنظیم نشده است!");
}

void TrafficManager::RefreshSpawnNodes() {
  const std::vector<WaypointNode*> nodes = FindAll<WaypointNode>();
  allSpawnNodes.clear();
  for (WaypointNode* node : nodes) {
    if (node->isSpawnNode()) allSpawnNodes.emplace_back(node);
  }
  if (allSpawnNodes.empty()) allSpawnNodes.assign(nodes.begin(), nodes.end());
  Log::Info(Format("[TrafficManager] {0} نود spawn پیدا شد.", allSpawnNodes.size()));
}

void TrafficManager::OnFrame() {
  FollowCamera();
  spawnTimer += Time::Delta();
  if (spawnTimer >= spawnInterval) {
    spawnTimer = 0;
    if (int(activeCars.size()) < maxCarsInScene) TrySpawnCar();
  }
  DespawnFarCars();
  CleanNullEntries();
}

bool TrafficManager::IsOccupied(const WaypointNode& node) {
  const std::vector<Collider*> near = Physics::OverlapSphere(node.object->Position() + kUp, kSpawnClearance);
  return std::ranges::any_of(near, [](const Collider* collider) { return collider->Body() != nullptr; });
}

namespace {

constexpr float kSightAhead = 8;      // s of a new car's drive within which it should come into view
constexpr float kFastestCamera = 60;  // m/s; more is a jump, not a drive
constexpr int kLookedAhead = 24;      // unseen nodes that a spawn looks ahead from
constexpr float kClearOfTheWay = 20;  // m from the camera's way within which a new car's road would meet the player
constexpr float kMovingCamera = 2;    // m/s

// Horizontally, from the line between the two points.
float DistanceToLine(Vec3 point, const std::pair<Vec3, Vec3>& line) {
  const Vec3 along = Horizontal(line.second - line.first), offset = Horizontal(point - line.first);
  const float t = Clamp01(Dot(offset, along) / std::max(Dot(along, along), 1e-6F));
  return Length(offset - along * t);
}

// The widest picture the game shows, with a little room at its edges for the camera's turn before it is drawn.
struct Sight {
  Vec3 eye;
  Mat4 viewProjection;

  static std::optional<Sight> OfMainCamera() {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return Sight{camera->object->Position(), camera->ViewProjection(21.F / 9)};
  }

  // `shift` moves the camera without turning it.
  bool Sees(Vec3 point, Vec3 shift = kZero) const {
    if (!InPicture(viewProjection, point - shift, 1.05F)) return false;
    const Vec3 from = eye + shift;
    const float distance = Distance(point, from);
    if (distance < 0.001F) return true;
    return !Physics::Raycast(from, (point - from) / distance, distance, {.fixedOnly = true});
  }
};

}  // namespace

bool TrafficManager::InSight(const WaypointNode& node) {
  const std::optional<Sight> sight = Sight::OfMainCamera();
  if (!sight) return false;
  const Vec3 base = node.object->Position();
  const Quat rotation = SpawnRotation(node);
  // A big car's corners, from just above the road to its roof, and its middle.
  std::vector<Vec3> points{base + rotation * Vec3{0, 0.9F, 0}};
  for (const float x : {-1.F, 1.F}) {
    for (const float y : {0.3F, 1.6F}) {
      for (const float z : {-2.6F, 2.6F}) points.push_back(base + rotation * Vec3{x, y, z});
    }
  }
  return std::ranges::any_of(points, [&](const Vec3 point) { return sight->Sees(point); });
}

bool TrafficManager::ComesIntoSight(const WaypointNode& node) const {
  const std::optional<Sight> sight = Sight::OfMainCamera();
  if (!sight) return false;
  // Where the camera is heading meanwhile; a player standing still is glad of traffic that comes by.
  const bool moving = Length(cameraVelocity) > kMovingCamera;
  const std::pair way{sight->eye, sight->eye + cameraVelocity * kSightAhead};
  // Every way on from the node, each node reached at the speed that its traffic drives towards it.
  std::vector<std::pair<const WaypointNode*, float>> reached{{&node, 0.F}}, next;
  std::set<const WaypointNode*> seen{&node};
  while (!reached.empty()) {
    next.clear();
    for (const auto& [from, seconds] : reached) {
      for (const WaypointNode* to : from->nextNodes) {
        if (!to || !seen.insert(to).second) continue;
        const float metresPerSecond = std::max(to->speedLimit, 10.F) / 3.6F;
        const float at = seconds + Distance(from->object->Position(), to->object->Position()) / metresPerSecond;
        if (at > kSightAhead) continue;
        if (moving && DistanceToLine(to->object->Position(), way) < kClearOfTheWay) return false;
        if (sight->Sees(to->object->Position() + kUp, cameraVelocity * at)) return true;
        next.emplace_back(to, at);
      }
    }
    std::swap(reached, next);
  }
  return false;
}

void TrafficManager::FollowCamera() {
  const Camera* camera = Camera::Main();
  const float seconds = Time::Delta();
  if (!camera || seconds <= 0) return;
  const Vec3 position = camera->object->Position();
  if (camera->object == followedCamera.Get()) {
    const Vec3 velocity = (position - lastCameraPosition) / seconds;
    if (Length(velocity) < kFastestCamera) cameraVelocity = Lerp(cameraVelocity, velocity, Clamp01(seconds * 4));
  } else {
    cameraVelocity = kZero;
  }
  followedCamera = camera->object;
  lastCameraPosition = position;
}

bool TrafficManager::NearCamera(const WaypointNode& node) {
  const Camera* camera = Camera::Main();
  return camera && Distance(node.object->Position(), camera->object->Position()) < kCameraClearance;
}

Quat TrafficManager::SpawnRotation(const WaypointNode& node) {
  if (!node.nextNodes.empty() && node.nextNodes.front()) {
    const Vec3 toNext = node.nextNodes.front()->object->Position() - node.object->Position();
    if (Dot(toNext, toNext) >= 1e-10F) return LookRotation(toNext);
  }
  return node.object->Rotation();
}

WaypointNode* TrafficManager::GetValidSpawnNode() {
  if (allSpawnNodes.empty()) return nullptr;
  std::vector<Ref<WaypointNode>> shuffled = allSpawnNodes;
  for (int i = int(shuffled.size()) - 1; i >= 1; --i) {
    std::swap(shuffled[size_t(i)], shuffled[size_t(Random().RangeInt(0, i + 1))]);
  }
  WaypointNode* unseen = nullptr;
  int looked = 0;
  // Every other car goes where the player will soon meet it; the rest anywhere unseen, so that traffic also comes
  // by a player who stands still, and from streets that the player cannot see yet.
  const bool lookAhead = lookAheadTurn++ % 2 == 0;
  for (WaypointNode* node : shuffled) {
    if (!node) continue;
    if (playerTransform) {
      const Vec3 player = playerTransform->Position();
      if (Distance(node->object->Position(), player) < minSpawnDistFromPlayer) continue;
      // A car placed beyond the despawn distance would be removed in the same frame.
      if (Distance(node->object->Position() + kUp * kSpawnHeight, player) > despawnDistance) continue;
    }
    if (NearCamera(*node) || IsOccupied(*node) || InSight(*node)) continue;
    // Outside a crossing's traffic. Looking ahead costs a few casts a node, so only the first few are looked at.
    if (lookAhead && !node->isIntersection() && looked < kLookedAhead) {
      ++looked;
      if (ComesIntoSight(*node)) return node;
    }
    if (!unseen) unseen = node;
    if (!lookAhead || looked >= kLookedAhead) break;
  }
  return unseen;
}

void TrafficManager::TrySpawnCar() {
  WaypointNode* node = GetValidSpawnNode();
  if (!node || npcCarTemplates.empty()) return;
  const Template& source = npcCarTemplates[size_t(Random().RangeInt(0, int(npcCarTemplates.size())))];
  const Vec3 position = node->object->Position() + kUp * kSpawnHeight;
  Object& car = Instantiate(source, position, SpawnRotation(*node));
  car.name = Format("NPC_Car_{0}", activeCars.size());
  if (auto* driver = car.Get<NPCVehicleController>()) {
    driver->currentTarget = node;
  } else {
    Log::Warning("[TrafficManager] قالب ماشین ترافیکی NPCVehicleController ندارد!");
  }
  activeCars.emplace_back(car);
}

void TrafficManager::DespawnFarCars() {
  if (!playerTransform) return;
  const Vec3 player = playerTransform->Position();
  for (size_t i = activeCars.size(); i-- > 0;) {
    Object* car = activeCars[i];
    if (!car) {
      activeCars.erase(activeCars.begin() + long(i));
    } else if (Distance(car->Position(), player) > despawnDistance) {
      Destroy(car);
      activeCars.erase(activeCars.begin() + long(i));
    }
  }
}

void TrafficManager::CleanNullEntries() {
  std::erase_if(activeCars, [](const Ref<Object>& car) { return !car; });
}

void TrafficManager::OnCarReachedEnd(Object& car) {
  std::erase_if(activeCars, [&car](const Ref<Object>& entry) { return entry.Get() == &car; });
  Destroy(&car);
}

}  // namespace Tovra
