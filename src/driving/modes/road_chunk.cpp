/*
 * Fills a road piece with random items and reports when a car reaches its end. SpawnItems takes
 * its chances and templates from the road manager, while RoadEndTrigger calls that manager once
 * per piece.
 */
#include "driving/modes/road_chunk.h"

#include "driving/modes/infinite_road_manager.h"
#include "platform/core/random.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

bool IsCarCollider(const Collider& collider) { return collider.object->GetInParents<CarController>() != nullptr; }

void RoadChunk::SpawnItems(InfiniteRoadManager& manager) {
  RandomSource& random = Random();
  if (random.Value() * 100 < manager.emptyChunkChance) return;
  float diamond = manager.diamondChance, coin = manager.coinChance, obstacle = manager.obstacleChance;
  const float sum = diamond + coin + obstacle;
  // Chances that sum to more than 100 are scaled down in proportion: 100, 60 and 40 become 50, 30
  // and 20.
  if (sum > 100) {
    diamond *= 100 / sum;
    coin *= 100 / sum;
    obstacle *= 100 / sum;
  }
  for (const Ref<Object>& point : itemSpawnPoints) {
    if (!point) continue;
    // One roll is compared with stacked bands. With chances of 10, 30 and 20, a 5 gives a diamond,
    // 25 a coin, 50 an obstacle, and 60 or more leaves the point empty.
    const float roll = random.Value() * 100;
    const Template* item = roll < diamond                     ? &manager.diamondTemplate
                           : roll < diamond + coin            ? &manager.coinTemplate
                           : roll < diamond + coin + obstacle ? &manager.obstacleTemplate
                                                              : nullptr;
    if (item && *item) Instantiate(*item, point->Position(), point->Rotation(), object);
  }
}

void RoadEndTrigger::OnCreate() {
  if (Collider* collider = object->Get<Collider>(); collider && !collider->isTrigger) collider->isTrigger = true;
  if (!roadManager) roadManager = Find<InfiniteRoadManager>();
  if (!roadManager) Log::Warning("RoadEndTrigger: InfiniteRoadManager پیدا نشد توی صحنه.");
}

void RoadEndTrigger::OnTriggerEnter(Collider& other) {
  Log::Info("RoadEndTrigger: " + other.object->name + " " + other.object->tag);
  if (triggered || !IsCarCollider(other)) return;
  // The manager may have been absent at OnCreate, so it is looked up again. A failure leaves
  // triggered false, and the next entry tries once more.
  if (!roadManager) roadManager = Find<InfiniteRoadManager>();
  if (!roadManager) return Log::Error("RoadEndTrigger: InfiniteRoadManager پیدا نشد، نمی\u200cتونم جاده جدید بسازم.");
  // Set before the call, so that another collider of the same car does not report this piece a
  // second time.
  triggered = true;
  Log::Info("RoadEndTrigger: ماشین از انتهای جاده رد شد، صدا زدن OnPlayerPassedChunk()");
  roadManager->OnPlayerPassedChunk();
}

}  // namespace Tovra
