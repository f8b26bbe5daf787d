// The driving test: checkpoints in order, a parking box and a parallel bay, under the speed limit and without a
// knock. A pass stores the licence and goes back to the garage; a failure tells why and starts the test again.
#pragma once

#include "missions/driving_test_ui.h"
#include "missions/test_zones.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra::DrivingTest {

enum class TestStage { None = 0, Checkpoints = 1, ParkingBox = 2, DoubleParking = 3, Finished = 4 };

class DrivingTestManager : public Component {
 public:
  static constexpr const char* kLicenseKey = "HasLicense";

  // The first manager made; later copies stay unregistered.
  static DrivingTestManager* Instance() { return instance.Get(); }

  float maxSpeedKmh = 40;
  float stopSpeedKmh = 2;
  float angleToleranceDeg = 25;
  float requiredStopSeconds = 5;
  Ref<CarController> playerCar;
  Ref<DrivingTestUI> ui;
  Ref<Object> blockObject;
  TestStage Stage = TestStage::None;
  std::vector<Ref<Object>> checkpoints;
  int currentCheckpointIndex = 0;
  Ref<ParkingBoxZone> parkingZone;
  Ref<DoubleParkingZone> doubleParkingZone;
  float parkingTimer = 0;

  void StartTest();
  void OnCheckpointReached(Object* cp);
  void SetStageFromTrigger(TestStage newStage);
  void Fail(const std::string& reason);
  void RegisterParkingZone(ParkingBoxZone* zone) { parkingZone = zone; }
  void RegisterDoubleParkingZone(DoubleParkingZone* zone) { doubleParkingZone = zone; }

  void OnCreate() override;
  void OnStart() override { Start(AutoBindAndStart()); }
  void OnFrame() override;

 private:
  static inline Ref<DrivingTestManager> instance;

  Routine AutoBindAndStart();
  Routine UpdateLicenseEffect();
  Routine RestartScene();
  Routine GoToGarageScene();
  void RefreshCheckpoints();
  void HandleParkingLogic();
  void ProcessParking(bool angleOk, TestStage nextStage);
  void Pass();
  void ShowInfo(const std::string& message) {
    if (ui) ui->ShowInfo(message);
  }
};

}  // namespace Tovra::DrivingTest
