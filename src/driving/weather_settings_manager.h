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

}  // namespace Tovra
