#include "content/garage/garage_scene.h"

#include "content/driving/weather_choice.h"
#include "content/garage/car_stand.h"

namespace Tovra {

void BuildGarageScene() {
  const GarageScreen garage = BuildGarageScreen();
  AddCarStand(garage);

  // The right rail, from the top.

  // The left rail, from the top.

  // The drive menu.
  garage.services.LeadTo(garage.AddDestination("city", "مرکز شهر", "خیابان، ترافیک و میدان دریفت"), "City");
  garage.services.LeadTo(garage.AddDestination("highway", "کمربندی", "بزرگراه برای سرعت بالا"), "City2");
  AddWeatherChoice(garage);

  // The prompts, in the order they are seen.
}

}  // namespace Tovra
