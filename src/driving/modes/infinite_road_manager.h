// Lays the endless road from copies of one piece: a few at the start, one more each time the car drives off the end
// of a piece, and the oldest taken away behind the car. Far from the start, it moves the whole world back to the
// origin, so that the car never drives where coordinates lose precision.
#pragma once

#include <deque>

#include "driving/modes/road_chunk.h"

namespace Tovra {

class InfiniteRoadManager : public Component {
 public:
  Template roadTemplate;  // its root carries a RoadChunk
  int initialChunks = 3;
  Vec3 firstChunkPosition = kZero;
  Quat firstChunkRotation = kNoRotation;
  Template coinTemplate, diamondTemplate, obstacleTemplate;
  float diamondChance = 10;  // percent per item point
  float coinChance = 30;
  float obstacleChance = 40;
  float emptyChunkChance = 20;  // percent per piece
  // Most pieces alive at once; beyond it, pieces that lie wholly behind the car go.
  int maxActiveChunks = 6;
  // How far the car may get from the origin before the world is moved back; 0 never moves it.
  float recenterDistance = 2000;  // m

  std::deque<Ref<RoadChunk>> activeChunks;
  Ref<Object> lastEndPoint;
  int chunksPassedSinceLastDestroy = 0;
  // Added up over every move of the world back to the origin.
  Vec3 worldShift = kZero;
  // Heard with the offset by which everything was moved.
  Event<Vec3> onWorldShifted;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnPlayerPassedChunk();
  void OnPlayerPassedChunk(RoadChunk* /*chunk*/) { OnPlayerPassedChunk(); }
  void SpawnNextChunk();

 private:
  RoadChunk* Place(Vec3 position, Quat rotation);
  void DestroyOldest();
  bool OldestIsBehind() const;
  void Recenter(Vec3 by);

  int placed = 0;
};

}  // namespace Tovra
