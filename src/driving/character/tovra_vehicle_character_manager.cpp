/*
 * Keeps the player in one of two states, driving or walking, and swaps figures, screens, cameras
 * and controls between them. The car is looked up a moment after the start, and again on leaving
 * if the exit point or controller is still not known. ExitVehicle creates a new walking character
 * and connects it to the camera, joystick and buttons; MountVehicle undoes those links, destroys
 * it and seats a driver figure. Both refuse to run in the wrong state or while a switch is under
 * way.
 */
#include "driving/character/tovra_vehicle_character_manager.h"

#include "platform/vehicle/car_controller.h"

namespace Tovra::VehicleIntegration {
namespace {

using Character::TovraCharacterCamera, Character::TovraCharacterController, Character::TovraTouchJoystick;

// The car package's three pieces of the driver's screen.
constexpr std::array<std::string_view, 3> kVehicleScreenTypes{"DashboardDisplay", "DashboardInputs", "MobileButtons"};

}  // namespace

void TovraVehicleCharacterManager::OnCreate() {
  Rewire(exitVehicleButton.Get(), this, &TovraVehicleCharacterManager::ExitVehicle);
  Rewire(mountVehicleButton.Get(), this, &TovraVehicleCharacterManager::MountVehicle);
  if (runToggleButton) _runToggleScript = runToggleButton->object->Get<Character::TovraRunToggleButton>();
}

void TovraVehicleCharacterManager::OnStart() {
  SetActive(characterCanvas.Get(), false);
  SetActive(characterCameraObject.Get(), false);
  SetActive(mountVehicleButton.Get(), false);
  // The canvas has just been switched off, hence the search with Search::All.
  if (!cameraTouchForwarder && characterCanvas)
    cameraTouchForwarder = characterCanvas->GetInChildren<Character::CameraTouchForwarder>(Search::All);
  if (autoFindVehicleSceneBehaviours) AutoFindVehicleSceneBehaviours();
  Start(LookUpCarLater());
}

void TovraVehicleCharacterManager::AutoFindVehicleSceneBehaviours() {
  for (const std::string_view type : kVehicleScreenTypes) {
    for (Component* found : FindByTypeName(type, Search::All)) {
      // Entries already in the list are skipped, so calling this again, or listing a component by
      // hand as well, adds no duplicates.
      if (std::ranges::find(vehicleBehavioursToToggle, found, &Ref<Component>::Get) == vehicleBehavioursToToggle.end())
        vehicleBehavioursToToggle.emplace_back(found);
    }
  }
}

Routine TovraVehicleCharacterManager::LookUpCarLater() {
  co_await Seconds(carLookupDelay);
  RefreshCarReferences();
  // The first moment the car's controller can be known, so the driving state is applied again to
  // include it. A player who is already walking is left alone.
  if (isInVehicle) SetVehicleActive(true);
}

// Can be called again at any time. Without a current car it changes none of the seat, exit or
// controller references, and a car lacking one of the two components keeps the earlier value for
// that part only.
void TovraVehicleCharacterManager::RefreshCarReferences() {
  if (!carSpawner) carSpawner = Find<GameCarSpawner>();
  if (!carSpawner || !carSpawner->currentCar) {
    Log::Warning(
        "TovraVehicleCharacterManager: ماشینی توسط GameCarSpawner پیدا نشد. بعداً دوباره امتحان کن "
        "(RefreshCarReferences).");
    return;
  }
  Object& car = carSpawner->currentCar->Root();
  if (const TovraCarSeatPoints* seats = car.Get<TovraCarSeatPoints>()) {
    driverSeat = seats->driverSeat;
    exitPoint = seats->exitPoint;
  } else {
    Log::Warning("TovraVehicleCharacterManager: ماشین " + car.name +
                 " کامپوننت TovraCarSeatPoints ندارد؛ آن را به قالب ماشین اضافه کن.");
  }
  if (CarController* controller = car.Get<CarController>()) {
    vehicleController = controller;
  } else {
    Log::Warning("TovraVehicleCharacterManager: کنترلر ماشین " + car.name + " پیدا نشد.");
  }
  if (isInVehicle) SpawnDriverVisual();
}

void TovraVehicleCharacterManager::SpawnDriverVisual() {
  const Template& figure = seatedCharacterTemplate ? seatedCharacterTemplate : characterTemplate;
  if (!driverSeat || !figure || !carSpawner || !carSpawner->currentCar) return;
  // The earlier figure goes first, so repeated lookups while driving leave one driver in the seat.
  Destroy(_driverVisual.Get());
  Object& seated = Instantiate(figure, driverSeat->Position(), driverSeat->Rotation());
  seated.SetParent(driverSeat.Get());
  // Left enabled, the controller would go on applying gravity through the collider and pull the
  // figure away from the seat.
  if (auto* controller = seated.Get<TovraCharacterController>()) controller->SetEnabled(false);
  if (auto* collider = seated.Get<CharacterCollider>()) collider->SetEnabled(false);
  _driverVisual = &seated;
}

void TovraVehicleCharacterManager::SetVehicleActive(bool active) {
  for (const Ref<Object>& shown : vehicleObjectsToToggle) SetActive(shown.Get(), active);
  for (const Ref<Component>& behaviour : vehicleBehavioursToToggle) {
    if (behaviour) behaviour->SetEnabled(active);
  }
  SetActive(vehicleCameraObject.Get(), active);
  if (vehicleController) vehicleController->SetEnabled(active);
}

void TovraVehicleCharacterManager::ExitVehicle() {
  if (!isInVehicle || _isMoving) return;
  if (!exitPoint || !vehicleController) RefreshCarReferences();
  const Template& walker = walkingCharacterTemplate ? walkingCharacterTemplate : characterTemplate;
  if (!exitPoint || !walker) return;

  _isMoving = true;
  // Must come after the lookup above: isInVehicle is still true there, so the lookup may have just
  // seated a new driver figure.
  Destroy(_driverVisual.Get());
  _driverVisual = nullptr;
  Object& character = Instantiate(walker, exitPoint->Position(), exitPoint->Rotation());
  _spawnedCharacter = &character;
  _characterController = character.Get<TovraCharacterController>();
  _characterTransform = &character;

  SetVehicleActive(false);
  SetActive(characterCanvas.Get(), true);
  SetActive(characterCameraObject.Get(), true);
  _characterCamera = characterCameraObject ? characterCameraObject->Get<TovraCharacterCamera>() : nullptr;
  if (_characterCamera) {
    _characterCamera->target = &character;
    _characterCamera->character = _characterController;
    // The camera object was switched on before it had this target, so its yaw is set here to start
    // behind the new character.
    _characterCamera->ResetYawTo(Heading(exitPoint->Forward()));
    if (!_characterCamera->cameraTouchArea && cameraTouchForwarder)
      _characterCamera->cameraTouchArea = cameraTouchForwarder->object->Get<Widget>();
  }
  if (_characterController && characterCameraObject) _characterController->cameraTransform = characterCameraObject;
  if (_characterController && characterCanvas)
    _characterController->joystick = characterCanvas->GetInChildren<TovraTouchJoystick>();
  if (cameraTouchForwarder && _characterCamera) cameraTouchForwarder->characterCamera = _characterCamera;

  WireButtons();
  isInVehicle = false;
  SetActive(mountVehicleButton.Get(), false);
  _isMoving = false;
}

void TovraVehicleCharacterManager::WireButtons() {
  TovraCharacterController* controller = _characterController;
  if (!controller) return;
  Rewire(jumpButton.Get(), controller, &TovraCharacterController::OnJumpButton);
  Rewire(sitButton.Get(), controller, &TovraCharacterController::OnSitButton);
  if (_runToggleScript) _runToggleScript->character = _characterController;
  Character::TovraRunToggleButton* script = _runToggleScript;
  // The script's Toggle also recolours the button; without a script only the flag flips. The
  // listener holds plain pointers to both, so it must be removed before the character is
  // destroyed.
  Rewire(runToggleButton.Get(), controller, [script, controller] {
    if (script) {
      script->Toggle();
    } else {
      controller->isRunning = !controller->isRunning;
    }
  });
}

void TovraVehicleCharacterManager::UnwireButtons() {
  for (Button* button : {jumpButton.Get(), sitButton.Get(), runToggleButton.Get()}) {
    if (button) button->onClick.RemoveListeners();
  }
}

void TovraVehicleCharacterManager::OnFrame() {
  if (isInVehicle || _isMoving || !_spawnedCharacter || !driverSeat || !mountVehicleButton) return;
  // Measured to the driver's seat, not to the car's outline: with the default distance the button
  // shows at 2.2 m and hides at 2.3 m.
  const bool near = Length(_spawnedCharacter->Position() - driverSeat->Position()) <= mountDistance;
  if (mountVehicleButton->object->IsActive() != near) mountVehicleButton->object->SetActive(near);
}

// Does not check the distance itself; OnFrame limits that by hiding the button.
void TovraVehicleCharacterManager::MountVehicle() {
  if (isInVehicle || _isMoving || !_spawnedCharacter) return;
  _isMoving = true;
  SetActive(mountVehicleButton.Get(), false);
  if (_characterController) _characterController->SetControlEnabled(false);

  // Before the destruction, because the listeners point at this character's controller. The mount
  // and exit buttons stay wired, as they call the manager.
  UnwireButtons();
  Destroy(_spawnedCharacter.Get());
  _spawnedCharacter = nullptr;
  _characterController = nullptr;
  _characterCamera = nullptr;
  _characterTransform = nullptr;
  SetActive(characterCanvas.Get(), false);
  SetActive(characterCameraObject.Get(), false);
  if (cameraTouchForwarder) cameraTouchForwarder->characterCamera = nullptr;
  SetVehicleActive(true);
  isInVehicle = true;
  _isMoving = false;
  SpawnDriverVisual();
}

}  // namespace Tovra::VehicleIntegration
