// Drives a car: engine, automatic gearbox, brakes, steering and driving aids. It sits beside the car's rigid body
// and is added before the wheels. The player's car takes its inputs from the on-screen controls; any other driver
// switches on external control and writes the same inputs.
#pragma once

#include <array>

#include "platform/core/event.h"
#include "platform/core/named_value.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/drift_assist.h"
#include "platform/vehicle/wheel.h"

namespace Tovra {

enum class DriveType { Front, Rear, AllWheels, RearBiased };
enum class Indicators { Off, Right, Left, All };

class CarController : public Component {
 public:
  static constexpr int kReverse = -1, kNeutral = 0;

  // Only for the active player vehicle, at 5 m/s and more.
  static inline Event<CarController&, const Collision&> OnPlayerCollision;

  Ref<Wheel> frontLeft, frontRight, rearLeft, rearRight;
  Vec3 centerOfMass{0, 0.5F, 0};
  DriveType driveType = DriveType::Rear;
  float maxEngineTorque = 200;  // N·m; takes effect with RebuildTorqueCurve
  float torquePeak = 0.6F;      // of the rev range, where the engine pulls hardest; likewise
  float idleRPM = 850;
  float maxEngineRPM = 7000;
  int gearCount = 5;
  float firstGearSpeed = 50;  // km/h at full revs
  float maxSpeed = 180;       // km/h
  float brakeTorque = 3000;   // N·m over all four wheels
  float steerLock = 36;       // degrees at walking pace
  float tractionHelp = 0.1F;  // extra grip; 0.5 is a fifth more

  bool tractionControl = true;
  bool antiLockBrakes = true;
  bool stabilityControl = true;  // checks a slide that the driver did not ask for
  bool steeringHelper = true;    // turns the car into a bend more eagerly
  bool counterSteering = true;
  bool useNitro = false;
  bool useTurbo = false;
  bool useExhaustFlame = false;
  bool useRevLimiter = true;

  bool externalControl = false;
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;  // positive is right
  float handbrakeInput = 0;
  float boostInput = 0;
  bool reverseInput = false;  // the throttle drives backward
  bool cutGas = false;
  bool lowBeams = false;
  bool highBeams = false;
  Indicators indicators = Indicators::Off;

  // Two places where the game can add an assist of its own to the physics step.
  std::function<float()> centerOfMassDrop;
  std::function<void()> afterWheels;

  // As of the last physics step.
  float speed = 0;      // km/h, never negative
  float slipAngle = 0;  // degrees by which the nose points to the right of the path
  int currentGear = 1;
  float engineRPM = 850;  // smoothed
  float engineRPMRaw = 850;
  float engineLoad = 0;  // the share of full throttle that reaches the engine
  float turboBoost = 0;  // 0..1
  float nitroLevel = 1;  // what is left in the bottle, 0..1
  bool nitroActive = false;
  bool isGrounded = false;
  bool isDrifting = false;

  RigidBody* Body() const { return body; }
  // Front left, front right, rear left, rear right.
  std::array<Wheel*, 4> Wheels() const { return {frontLeft, frontRight, rearLeft, rearRight}; }
  // The front wheels' angle at full steering input and the present speed.
  float SteerRange() const;
  float Wheelbase() const { return frontLeft->object->LocalPosition().z - rearLeft->object->LocalPosition().z; }
  void RebuildTorqueCurve();
  // Switches it off and on again, so that it takes changed values.
  void Restart() {
    SetEnabled(false);
    SetEnabled(true);
  }
  NamedValue FindValue(std::string_view name);

  void OnCreate() override { body = object->Get<RigidBody>(); }
  void OnEnable() override { RebuildTorqueCurve(); }
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnCollision(const Collision& collision) override;

 private:
  // car_controller.cpp
  void ReadPlayerControls();
  void Steer();
  void DriveWheels(float wheelTorque);
  void ApplyAntiRoll();
  void ApplyAids();
  float Grip() const { return 1 + 0.4F * Clamp(tractionHelp, 0, 2); }
  // car_powertrain.cpp
  float GearSpeed(int gear) const;
  float EngineTorque(float rpm) const;
  float TorqueAtWheels(int gear, float rpm) const;
  void ShiftGears();
  float RunEngine();
  void RunBoosters();
  void ApplyDrag();

  Ref<RigidBody> body;
  DriftAssist drift;
  std::array<float, 11> torqueCurve{};  // at each tenth of the rev range
  float forwardSpeed = 0;               // km/h, signed
  float rearGrip = 1;
  float sinceShift = 1;
  float limiterCut = 0;  // seconds left
};

namespace Vehicles {
// The car that the player drives, if any.
CarController* ActivePlayer();
// Makes it the active player vehicle, under the player's controls.
void RegisterPlayer(CarController& car);
// The active player vehicle, else the scene's first car.
CarController* FindPlayerCar();
}  // namespace Vehicles

}  // namespace Tovra
