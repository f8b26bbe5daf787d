#include "content/garage/garage_scene.h"

#include "content/driving/drive_result_tracker.h"
#include "content/driving/weather_choice.h"
#include "content/garage/car_stand.h"
#include "content/garage/drive_result_panel.h"
#include "content/garage/garage_workshop.h"
#include "content/garage/market_sheet.h"
#include "content/garage/tuning_sheets.h"
#include "content/missions/daily_missions.h"
#include "content/missions/driving_test_scene.h"
#include "content/modes/endless_road_scene.h"
#include "content/modes/race_scene.h"
#include "content/online/online_screens.h"
#include "content/rewards/reward_screens.h"
#include "content/shell/garage_shell.h"

namespace Tovra {

void BuildGarageScene() {
  const GarageScreen garage = BuildGarageScreen();
  CarSelector& stand = AddCarStand(garage);
  AddDriveResultTracker();
  AddWorkshop();

  // The right rail, from the top.
  AddMarket(garage, stand);
  AddTuningSheets(garage);

  // The left rail, from the top.
  // The start-up prompts are seen in the order in which these add them.
  AddStartPrompts(garage);
  AddDailyMissions(garage);
  AddAchievementList(garage);
  AddOnlineGarage(garage);
  AddRewardScreens(garage);
  AddSettingsAndMusic(garage);
  // The rewards menu comes with the screen, but belongs below the leaderboards and above the music.
  for (const char* icon : {"gift", "music"}) {
    if (Object* button = garage.leftRail.object->FindChild(icon)) button->MoveToEnd();
  }

  // The drive menu.
  garage.services.LeadTo(garage.AddDestination("city", "مرکز شهر", "خیابان، ترافیک و میدان دریفت"), "City");
  Button& highway =
      garage.services.LeadTo(garage.AddDestination("highway", "کمربندی", "بزرگراه برای سرعت بالا"), "City2");
  AddDrivingTest(garage, highway);
  AddDistrictDestination(garage);
  garage.services.LeadTo(garage.AddDestination("flag", "مسابقه", "دو دور با سه رقیب در پیست"), kRaceScene);
  garage.services.LeadTo(garage.AddDestination("road", "جادهٔ بی\u200cپایان", "سکه و الماس بگیر، به مانع نخور"),
                         kEndlessRoadScene);
  AddWeatherChoice(garage);

  AddDriveResult(garage);
}

}  // namespace Tovra
