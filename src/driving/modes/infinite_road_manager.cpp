/*
 * Keeps a queue of road pieces, oldest at the front, and joins each new one to the end point of
 * the last. Every passed piece adds one at the far end, and pieces leave from the front only once
 * OldestIsBehind agrees. Separately, each physics step checks the car's distance from the origin
 * and may shift pieces and bodies together.
 */
#include "driving/modes/infinite_road_manager.h"

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

RoadChunk* InfiniteRoadManager::Place(Vec3 position, Quat rotation) {
  Object& piece = Instantiate(roadTemplate, position, rotation);
  piece.name = Format("RoadChunk{0}", ++placed);
  RoadChunk* chunk = piece.Get<RoadChunk>();
  if (!chunk) {
    Log::Error("InfiniteRoadManager: قالب جاده RoadChunk ندارد.");
    Destroy(&piece);
    return nullptr;
  }
  activeChunks.emplace_back(chunk);
  // SpawnNextChunk lays the next piece here, so this must be set before another is placed.
  lastEndPoint = chunk->endPoint;
  chunk->SpawnItems(*this);
  return chunk;
}

void InfiniteRoadManager::OnStart() {
  if (!roadTemplate) return Log::Error("InfiniteRoadManager: قالب جاده (roadTemplate) خالی است!");
  if (!Place(firstChunkPosition, firstChunkRotation)) return;
  for (int i = 1; i < initialChunks; ++i) SpawnNextChunk();
}

void InfiniteRoadManager::SpawnNextChunk() {
  if (!roadTemplate || !lastEndPoint) return;
  Place(lastEndPoint->Position(), lastEndPoint->Rotation());
}

void InfiniteRoadManager::DestroyOldest() {
  // The queue must not be empty here, which both callers make sure of. A piece that is already
  // gone is still taken out of the queue.
  const Ref<RoadChunk> oldest = activeChunks.front();
  activeChunks.pop_front();
  if (!oldest) return;
  Log::Info("InfiniteRoadManager: حذف جاده قدیمی بعد از رد شدن 2 جاده -> " + oldest->object->name);
  Destroy(oldest->object);
}

// The car has driven off the oldest piece and off the one after it, so nothing of the oldest is under it.
bool InfiniteRoadManager::OldestIsBehind() const {
  if (activeChunks.size() < 2) return false;
  for (size_t i = 0; i < 2; ++i) {
    const RoadChunk* chunk = activeChunks[i];
    const RoadEndTrigger* end = chunk ? chunk->object->GetInChildren<RoadEndTrigger>(Search::All) : nullptr;
    // A piece that no longer exists counts as passed, but one without an end trigger never does
    // and so holds back removal.
    if (chunk && (!end || !end->triggered)) return false;
  }
  return true;
}

void InfiniteRoadManager::OnPlayerPassedChunk() {
  Log::Info("InfiniteRoadManager: Player از انتهای جاده رد شد. اسپاون جاده جدید...");
  ++chunksPassedSinceLastDestroy;
  SpawnNextChunk();
  // Every second pass removes at most one piece while each pass adds one, so from 3 pieces the
  // road grows to 5, then drops to 4 once the first two are passed. The loop below stops that slow
  // growth at maxActiveChunks, unless the oldest piece is not yet behind the car.
  if (chunksPassedSinceLastDestroy >= 2) {
    if (!activeChunks.empty() && OldestIsBehind()) DestroyOldest();
    chunksPassedSinceLastDestroy = 0;
  }
  while (std::ssize(activeChunks) > maxActiveChunks && OldestIsBehind()) DestroyOldest();
}

void InfiniteRoadManager::OnPhysicsStep() {
  const CarController* car = Vehicles::ActivePlayer();
  if (!car || recenterDistance <= 0) return;
  const Vec3 at = car->object->Position();
  // Height is left out of both the distance and the move: a car at x 1500, z 1500 is about 2121 m
  // away, so everything moves by -1500 on both axes.
  if (Length(Vec3(at.x, 0, at.z)) > recenterDistance) Recenter(-Vec3(at.x, 0, at.z));
}

void InfiniteRoadManager::Recenter(Vec3 by) {
  worldShift += by;
  for (RoadChunk* chunk : FindAll<RoadChunk>(Search::All)) chunk->object->SetPosition(chunk->object->Position() + by);
  for (RigidBody* body : FindAll<RigidBody>(Search::All)) {
    // A body under a parent is carried along by it, and shifting it as well could move it twice.
    if (!body->object->Parent()) body->Shift(by);
  }
  onWorldShifted(by);
}

}  // namespace Tovra
