// The garage's choice of day or night and of the weather for the next drive, stored as soon as it changes.
#pragma once

#include "platform/ui/toggle.h"

namespace Tovra {

class WeatherSettingsManager : public Component {
 public:
  Ref<Toggle> dayToggle, nightToggle;
  Ref<Toggle> clearToggle, dustToggle, snowToggle, rainToggle;

  void LoadAndSetToggles();
  void SaveTime();
  void SaveWeather();

  void OnStart() override;
};

// Flips a district's look between day and night every few minutes of game time.
class DayNight;

class ShiftAtRuntime : public Component {
 public:
  Ref<DayNight> dayNight;
  float switchIntervalSeconds = 300;
  bool startWithNight = false;
  float timer = 0;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace Tovra
