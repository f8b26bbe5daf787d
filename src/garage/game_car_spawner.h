// Places the player's selected car in a driving scene, at the end of its first frame.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class GameCarSpawner : public Component {
 public:
  float spawnYOffset = 0.15F;
  std::vector<Template> carTemplates;
  Ref<Object> spawnPoint;
  Ref<Object> currentCar;

  void SpawnSelectedCar(int index);

  void OnStart() override { Start(SpawnCarDelayed()); }

 private:
  Routine SpawnCarDelayed();

  int selectedCarIndex = 0;
};

}  // namespace Tovra
