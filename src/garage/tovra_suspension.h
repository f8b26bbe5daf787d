// Ride height and camber, per car and per wheel: the garage's two panels of sliders, and the component on the car
// that restores the stored values a short while after the car is created. Sliders run 0..1; 0.5 changes nothing.
#pragma once

#include <array>
#include <map>

#include "platform/ui/ui.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

namespace Suspension {
inline constexpr float kMaxOffset = 0.2F;  // metres either way
inline constexpr float kMaxCamber = 10;    // degrees either way
inline constexpr const char* kWheels[] = {"FL", "FR", "RL", "RR"};

// The key prefix of a car: its upgrade data's id when set, else its name.
std::string CarIdOf(const CarController& car);
std::string HeightKey(const std::string& id, int wheel);
std::string CamberKey(const std::string& id, int wheel);
float StoredValue(const std::string& key);  // 0.5 when absent or no number; within 0..1, as the sliders
float HeightOffset(float value);
// How far a wheel's collider is raised for a slider value. An older car's wheel height lowers the body as well, and the
// two together lower it no further than the slider alone can, which keeps it clear of the road.
float Lift(const Wheel& wheel, float value);
float CamberOf(float value);
}  // namespace Suspension

struct WheelBases {
  Vec3 fl{0}, fr{0}, rl{0}, rr{0};
  bool valid = false;

  Vec3& operator[](int wheel) { return wheel == 0 ? fl : wheel == 1 ? fr : wheel == 2 ? rl : rr; }
};

class TovraSuspensionApplier : public Component {
 public:
  Ref<CarController> car;
  std::string carId;
  Vec3 flBase{0}, frBase{0}, rlBase{0}, rrBase{0};
  bool applied = false;

  // Where the wheels stood when the car was made, before anything moved them.
  WheelBases StockPositions() const { return stock; }
  // Places that wheel's collider again for its stored height, once its wheel height has changed.
  void Refit(const Wheel& wheel);

  void OnCreate() override;
  void OnEnable() override;

 private:
  Routine ApplyAfterSettling();
  void TryApply();

  WheelBases stock;
};

// The four sliders of a panel and the two toggles that tie the wheels of an axle together.
struct WheelSliders {
  Ref<Slider> frontLeftSlider, frontRightSlider, rearLeftSlider, rearRightSlider;
  Ref<Toggle> frontLockToggle, rearLockToggle;

  Slider* Of(int wheel) const;
  Toggle* LockOf(int wheel) const { return wheel < 2 ? frontLockToggle.Get() : rearLockToggle.Get(); }
  // On a locked axle, moves the other wheel's slider to this one's value and returns that wheel; otherwise -1.
  int MatchPartner(int wheel) const;
};

class TovraSuspensionUI : public Component, public WheelSliders {
 public:
  Ref<CarController> car;
  std::string carId;
  Ref<Object> flBaseTransform, frBaseTransform, rlBaseTransform, rrBaseTransform;
  Ref<CarController> lastCar;

  // The stock wheel positions of each car id met since the game started.
  static std::map<std::string, WheelBases>& baseCache();

  void SetActiveCar(CarController& newCar);

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void OnCarChanged();
  WheelBases Bases();
  void ApplyHeights();
  void OnSlider(int wheel);
  Routine ApplyAgainAfterSettling();

  WheelBases bound;
};

class TovraCamperAngleUI : public Component, public WheelSliders {
 public:
  static constexpr float camberMin = -10, camberMax = 10;

  Ref<CarController> car;
  std::string carId;

  void SetActiveCar(CarController& newCar);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCarChanged();
  void ApplyCambers();
  void OnSlider(int wheel);
};

}  // namespace Tovra
