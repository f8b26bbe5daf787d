#include "content/garage/garage_scene.h"

#include "content/driving/drive_result_tracker.h"
#include "content/garage/car_stand.h"
#include "content/garage/drive_result_panel.h"
#include "content/garage/market_sheet.h"
#include "content/garage/tuning_sheets.h"
#include "content/missions/daily_missions.h"
#include "content/missions/driving_test_scene.h"
#include "content/online/online_screens.h"
#include "content/rewards/reward_screens.h"

namespace Tovra {

void BuildGarageScene() {
  const GarageScreen garage = BuildGarageScreen();
  CarSelector& stand = AddCarStand(garage);
  AddDriveResultTracker();

  // The right rail, from the top.
  AddMarket(garage, stand);
  AddTuningSheets(garage);

  // The left rail, from the top.
  AddDailyMissions(garage);
  AddAchievementList(garage);
  AddOnlineGarage(garage);
  AddRewardScreens(garage);

  // The drive menu.
  garage.services.LeadTo(garage.AddDestination("city", "مرکز شهر", "خیابان، ترافیک و میدان دریفت"), "City");
  Button& highway =
      garage.services.LeadTo(garage.AddDestination("highway", "کمربندی", "بزرگراه برای سرعت بالا"), "City2");
  AddDrivingTest(garage, highway);

  // The prompts, in the order they are seen: registration, the ad consent, the daily reward and the follow
  // offer have been added above, and the drive result comes last.
  AddDriveResult(garage);
}

}  // namespace Tovra
