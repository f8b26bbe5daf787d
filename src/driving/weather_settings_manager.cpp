/*
 * Ties two groups of toggles to two integers in the preferences. Loading turns the numbers into
 * toggle positions; each change reads the positions back and saves them.
 */
#include "driving/weather_settings_manager.h"

#include "driving/environment_loader.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

void SetOn(Toggle* toggle, bool on) {
  if (toggle) toggle->SetOn(on);
}

bool IsOn(const Toggle* toggle) { return toggle && toggle->IsOn(); }

}  // namespace

void WeatherSettingsManager::OnStart() {
  // Before the handlers are added, so that none of these SetOn calls can trigger a save.
  LoadAndSetToggles();
  for (Toggle* toggle : {dayToggle.Get(), nightToggle.Get()}) {
    if (toggle) toggle->onValueChanged.Add(this, [this](bool) { SaveTime(); });
  }
  for (Toggle* toggle : {clearToggle.Get(), dustToggle.Get(), snowToggle.Get(), rainToggle.Get()}) {
    if (toggle) toggle->onValueChanged.Add(this, [this](bool) { SaveWeather(); });
  }
}

void WeatherSettingsManager::LoadAndSetToggles() {
  // With nothing stored, both are 0: day and clear weather.
  const int time = Prefs::GetInt(kSelectedTimeKey, 0);
  const int weather = Prefs::GetInt(kSelectedWeatherKey, 0);
  SetOn(dayToggle, time == 0);
  SetOn(nightToggle, time == 1);
  SetOn(clearToggle, weather == 0);
  SetOn(dustToggle, weather == 1);
  SetOn(snowToggle, weather == 2);
  SetOn(rainToggle, weather == 3);
}

void WeatherSettingsManager::SaveTime() {
  if (IsOn(dayToggle)) {
    Prefs::SetInt(kSelectedTimeKey, 0);
  } else if (IsOn(nightToggle)) {
    Prefs::SetInt(kSelectedTimeKey, 1);
  } else {
    // Neither is on, as can happen between one going off and the other coming on; the stored time
    // stays.
    return;
  }
  Prefs::Save();
}

void WeatherSettingsManager::SaveWeather() {
  // The order is the stored number, as LoadAndSetToggles reads it: snow is 2.
  const std::array<Toggle*, 4> toggles{clearToggle, dustToggle, snowToggle, rainToggle};
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (IsOn(toggles[i])) {
      Prefs::SetInt(kSelectedWeatherKey, int(i));
      break;
    }
  }
  Prefs::Save();
}

}  // namespace Tovra
