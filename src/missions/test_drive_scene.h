// The proving ground's side of a test drive: places the car handed over by the test-drive manager, counts the
// test's time down and stops the car when it is up; the back button ends the test.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace Tovra {

class TestDriveScene : public Component {
 public:
  float testDurationSeconds = 120;
  Ref<Label> timerText, carNameText, testsRemainingText;
  Ref<Object> timeUpPanel;
  Ref<Button> backToGarageButton;
  std::vector<Template> carTemplates;  // in car-index order
  Ref<Object> spawnPoint;

  float remainingTime = 0;  // s
  bool timerRunning = false;
  Ref<Object> spawnedCar;

  void SpawnCar(int index);
  void OnBackClicked();

  void OnStart() override;
  void OnFrame() override;

 private:
  Routine AutoReturn(float seconds);
  void OnTimeUp();
};

}  // namespace Tovra
