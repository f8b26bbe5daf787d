// Switches the player between the car and walking: steps the character out at the car's exit point with its own
// screen and camera, and back in at the driver's seat, where a seated figure is shown while driving.
#pragma once

#include "driving/character/camera_touch_forwarder.h"
#include "driving/character/tovra_car_seat_points.h"
#include "driving/character/tovra_run_toggle_button.h"
#include "garage/game_car_spawner.h"
#include "platform/ui/button.h"

namespace Tovra::VehicleIntegration {

class TovraVehicleCharacterManager : public Component {
 public:
  Ref<GameCarSpawner> carSpawner;
  float carLookupDelay = 1;  // s
  std::vector<Ref<Object>> vehicleObjectsToToggle;
  std::vector<Ref<Component>> vehicleBehavioursToToggle;
  bool autoFindVehicleSceneBehaviours = true;
  Ref<Object> vehicleCameraObject;
  Ref<Component> vehicleController;
  Ref<Object> driverSeat, exitPoint;
  Template walkingCharacterTemplate, seatedCharacterTemplate, characterTemplate;
  Ref<Object> characterCanvas;
  Ref<Object> characterCameraObject;
  Ref<Character::CameraTouchForwarder> cameraTouchForwarder;
  Ref<Button> exitVehicleButton, mountVehicleButton, jumpButton, sitButton, runToggleButton;
  float mountDistance = 2.2F;  // m from the character to the driver's seat
  bool isInVehicle = true;

  Object* WalkingCharacter() const { return _spawnedCharacter; }
  Object* DriverVisual() const { return _driverVisual; }

  void ExitVehicle();
  void MountVehicle();
  void RefreshCarReferences();
  void AutoFindVehicleSceneBehaviours();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine LookUpCarLater();
  void SpawnDriverVisual();
  void SetVehicleActive(bool active);
  void WireButtons();
  void UnwireButtons();

  Ref<Object> _spawnedCharacter, _driverVisual;
  Ref<Character::TovraCharacterController> _characterController;
  Ref<Character::TovraCharacterCamera> _characterCamera;
  Ref<Object> _characterTransform;
  Ref<Character::TovraRunToggleButton> _runToggleScript;
  bool _isMoving = false;
};

}  // namespace Tovra::VehicleIntegration
