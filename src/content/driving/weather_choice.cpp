#include "content/driving/weather_choice.h"

#include "content/kit/kit.h"
#include "driving/weather_settings_manager.h"

namespace Tovra {

void AddWeatherChoice(const GarageScreen& garage) {
  Panel& options = garage.driveOptions;
  auto& manager = options.object->Add<WeatherSettingsManager>();
  // The time and the weather share a line, which leaves the menu room above a toast.
  Panel& line = Kit::Row(options).Gap(2 * Theme::kMargin);
  Panel& time = Kit::Row(line).Gap(Theme::kGap);
  Kit::Text(time, "زمان");
  manager.dayToggle = Kit::Chip(time, "روز", "sun");
  manager.nightToggle = Kit::Chip(time, "شب", "moon");
  Panel& weather = Kit::Row(line).Gap(Theme::kGap);
  Kit::Text(weather, "هوا");
  manager.clearToggle = Kit::Chip(weather, "صاف", "clear");
  manager.dustToggle = Kit::Chip(weather, "گرد و خاک", "dust");
  manager.snowToggle = Kit::Chip(weather, "برفی", "snow");
  manager.rainToggle = Kit::Chip(weather, "بارانی", "rain");
}

}  // namespace Tovra
