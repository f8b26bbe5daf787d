#include "content/garage/garage_scene.h"

#include "content/garage/car_stand.h"
#include "content/rewards/reward_screens.h"

namespace Tovra {

void BuildGarageScene() {
  const GarageScreen garage = BuildGarageScreen();
  AddCarStand(garage);

  // The right rail, from the top.

  // The left rail, from the top.
  AddAchievementList(garage);

  // The drive menu.
  garage.services.LeadTo(garage.AddDestination("city", "مرکز شهر", "خیابان، ترافیک و میدان دریفت"), "City");
  garage.services.LeadTo(garage.AddDestination("highway", "کمربندی", "بزرگراه برای سرعت بالا"), "City2");

  // The prompts, in the order they are seen.
  // The rewards menu's pages; the daily reward and the follow rewards also open by themselves.
  AddRewardScreens(garage);
}

}  // namespace Tovra
