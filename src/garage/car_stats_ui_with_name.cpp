/*
 * Fills the card from the player's car in a loop that runs once a second. Each round looks for a
 * car if none is held, so the card recovers after the car has been replaced, and then writes the
 * rows. The rows take their values straight from the controller and the body, and nothing is
 * written back to the car.
 */
#include "garage/car_stats_ui_with_name.h"

#include "platform/physics/rigid_body.h"

namespace Tovra {
namespace {

constexpr float kRefreshInterval = 1;  // s
constexpr float kEngagedRPM = 1000;

void ShowRow(Label* caption, std::string_view captionText, Label* value, std::string valueText, Slider* slider,
             float sliderValue) {
  SetText(caption, std::string(captionText));
  SetText(value, std::move(valueText));
  SetValue(slider, sliderValue);
}

}  // namespace

// A rough estimate from torque per kilogram, kept between 3 and 15 seconds: 400 Nm and 1200 kg
// give 12 - 0.3 * 400 / 1200 = 11.9. The mass counts as at least 1, which rules out a division by
// zero.
float CarStatsUIWithName::AccelerationTime(float torque, float mass) {
  return std::clamp(12 - 0.3F * torque / std::max(mass, 1.F), 3.F, 15.F);
}

std::string CarStatsUIWithName::DriveTypeName(int driveType) {
  static const char* const kNames[] = {"FWD", "RWD", "AWD", "AWD (Biased)"};
  // A value outside the table gives an empty text instead of reading past its end.
  return driveType >= 0 && driveType < 4 ? kNames[driveType] : "";
}

Routine CarStatsUIWithName::RefreshLoop() {
  while (true) {
    FindCar();
    if (car) Refresh(*car);
    co_await Seconds(kRefreshInterval);
  }
}

void CarStatsUIWithName::FindCar() {
  if (!car) car = Vehicles::FindPlayerCar();
}

void CarStatsUIWithName::Refresh(const CarController& shown) {
  ShowRow(carNameLabel, "نام ماشین", carNameValue, shown.object->name, carNameSlider, 1);
  ShowRow(speedLabel, "حداکثر سرعت", speedValue, Format("{0} km/h", RoundToInt(shown.maxSpeed)), speedSlider,
          shown.maxSpeed);
  ShowRow(powerLabel, "قدرت موتور", powerValue, Format("{0} Nm", RoundToInt(shown.maxEngineTorque)), powerSlider,
          shown.maxEngineTorque);
  const int driveType = int(shown.driveType);
  ShowRow(drivetrainLabel, "نوع درایو", drivetrainValue, DriveTypeName(driveType), drivetrainSlider, float(driveType));
  SetText(accelLabel, "شتاب 0–100");
  // Without a body there is no mass to reckon with, so the value and slider keep what they showed
  // before.
  if (const RigidBody* body = shown.Body()) {
    const float seconds = AccelerationTime(shown.maxEngineTorque, body->mass);
    SetText(accelValue, Format("{0:0.0} s", seconds));
    SetValue(accelSlider, seconds);
  }
  // Judged by engine speed and gear alone: 800 rpm in a forward gear reads as slipping, while 800
  // rpm in neutral reads as engaged.
  const bool engaged = shown.engineRPM >= kEngagedRPM || shown.currentGear == CarController::kNeutral;
  ShowRow(clutchLabel, "وضعیت کلاچ", clutchValue, engaged ? "درگیر" : "نیم\u200cکلاچ / لغزش", clutchSlider,
          shown.engineRPM);
}

}  // namespace Tovra
