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

bool TrafficManager::InSight(const WaypointNode& node) {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vec3 eye = camera->object->Position();
  const Vec3 point = node.object->Position() + kUp;
  const float distance = Distance(point, eye);
  if (distance > kSightReach) return false;
  if (distance < 0.001F) return true;
  // The widest picture the game shows, with some room to spare at its edges for a car's length.
  const Vec4 clip = camera->ViewProjection(21.F / 9) * Vec4(point, 1);
  const float edge = clip.w * 1.15F;
  if (clip.w <= 0 || std::abs(clip.x) > edge || std::abs(clip.y) > edge) return false;
  return !Physics::Raycast(eye, (point - eye) / distance, distance, {.fixedOnly = true});
}

WaypointNode* TrafficManager::GetValidSpawnNode() {
  if (allSpawnNodes.empty()) return nullptr;
  std::vector<Ref<WaypointNode>> shuffled = allSpawnNodes;
  for (int i = int(shuffled.size()) - 1; i >= 1; --i) {
    std::swap(shuffled[size_t(i)], shuffled[size_t(Random().RangeInt(0, i + 1))]);
  }
  for (WaypointNode* node : shuffled) {
    if (!node) continue;
    if (playerTransform) {
      const Vec3 player = playerTransform->Position();
      if (Distance(node->object->Position(), player) < minSpawnDistFromPlayer) continue;
      // A car placed beyond the despawn distance would be removed in the same frame.
      if (Distance(node->object->Position() + kUp * kSpawnHeight, player) > despawnDistance) continue;
    }
    if (!IsOccupied(*node) && !InSight(*node)) return node;
  }
  return nullptr;
}

void TrafficManager::TrySpawnCar() {
  WaypointNode* node = GetValidSpawnNode();
  if (!node || npcCarTemplates.empty()) return;
  const Template& source = npcCarTemplates[size_t(Random().RangeInt(0, int(npcCarTemplates.size())))];
  const Vec3 position = node->object->Position() + kUp * kSpawnHeight;
  Quat rotation = node->object->Rotation();
  if (!node->nextNodes.empty() && node->nextNodes.front()) {
    const Vec3 toNext = node->nextNodes.front()->object->Position() - node->object->Position();
    if (Dot(toNext, toNext) >= 1e-10F) rotation = LookRotation(toNext);
  }
  Object& car = Instantiate(source, position, rotation);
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
