// Whatever lies in the store, the data files or the server's replies, the game starts, every scene opens, and a
// monkey can still play it.
#include <cmath>
#include <limits>

#include "content/city/district_scene.h"
#include "garage/car_customizer.h"
#include "garage/car_upgrade_system.h"
#include "garage/car_upgrade_ui.h"
#include "garage/tovra_car_upgrade_data.h"
#include "garage/tovra_suspension.h"
#include "support/monkey.h"

namespace Tovra {
namespace {

// Every key that the game reads at a fixed name, and those of the first cars.
std::vector<std::string> StoredKeys() {
  // The list is kept by hand: a new key with a fixed name is tested only once it is added here.
  std::vector<std::string> keys = {"Ach_ConsecutiveDrift",
                                   "Ach_CustomizeCount",
                                   "CitySceneDownloaded",
                                   "Coins",
                                   "DL_Claimed",
                                   "DL_LastLogin",
                                   "DL_Streak",
                                   "GC_Date",
                                   "GC_OfflineQueue",
                                   "GC_PendingWithdraw",
                                   "GC_PlaytimeAccum",
                                   "GC_PushCoins",
                                   "GC_PushId",
                                   "GC_TodayCoins",
                                   "GC_TodayCount",
                                   "GC_Total",
                                   "GC_WithdrawAmount",
                                   "GC_WithdrawId",
                                   "HasLicense",
                                   "LootBox_AdDate",
                                   "LootBox_AdToday",
                                   "PLAYER_FIRST_TIME",
                                   "PROFILE_AVATAR",
                                   "Player_Diamonds",
                                   "Player_Level",
                                   "Player_XP",
                                   "RA_LaunchCount",
                                   "RA_RatePanelShown",
                                   "RA_SocialPanelShown",
                                   "SelectedCarIndex",
                                   "TOTAL_PLAY_TIME",
                                   "Tapsell_UserConsent",
                                   "Tovra_LastDrive_BestDriftTime",
                                   "Tovra_LastDrive_BonusXP",
                                   "Tovra_LastDrive_Coins",
                                   "Tovra_LastDrive_CrashCount",
                                   "Tovra_LastDrive_DrivenDistance",
                                   "Tovra_LastDrive_HasResult",
                                   "Tovra_LastDrive_TotalDrift",
                                   "Tovra_LastDrive_XP",
                                   "Tovra_MissionDate",
                                   "Tovra_Missions",
                                   "Tovra_Missions_AllDoneBonus",
                                   "Tovra_Update_1_1_Shown",
                                   "UsedGiftCodes",
                                   "player_id",
                                   "player_name",
                                   "player_phone"};
  // The settings share one prefix, so only their endings are listed.
  for (const char* setting :
       {"graphicsQuality", "shadowLevel", "effectQuality", "antiAliasing", "frameRate", "performanceMode",
        "optimizedMode", "mute", "masterVolume", "internalResolution", "userId", "lastSync"}) {
    keys.push_back(std::string("TOVRA_SETTINGS_") + setting);
  }
  // These keys go by the car's index, not by its id, and so need no car in the scene.
  for (int car = 0; car < 8; ++car) keys.push_back(Format("CarUnlocked_{0}", car));
  return keys;
}

// The keys that each car in the garage is read under, made by the code's own key makers.
std::vector<std::string> CarKeys() {
  std::vector<std::string> keys;
  // The cars are found in the running scene, so the garage must have loaded before this is called.
  for (const CarController* car : FindAll<CarController>(Search::All)) {
    const std::string id = Suspension::CarIdOf(*car);
    for (int wheel = 0; wheel < 4; ++wheel) {
      keys.push_back(Suspension::HeightKey(id, wheel));
      keys.push_back(Suspension::CamberKey(id, wheel));
      // Wheel height is also read under a second form of key, made by another class, and both
      // forms are covered.
      keys.push_back(CarUpgradeSystem::Key(car, "WheelH_" + std::to_string(wheel)));
    }
    // These keys are put together here by hand and must keep the form id_category_selected. The
    // first item of a category stands for the rest.
    for (const char* category : {"Wheels", "BodyColor", "Decals"}) {
      keys.push_back(id + "_" + category + "_selected");
      keys.push_back(id + "_" + category + "_item0");
    }
    for (const char* suffix : {"Wheel_Selected", "HeightUnlocked", "GlassAlpha"})
      keys.push_back(CarUpgradeSystem::Key(car, suffix));
    // Four upgrade slots per car, numbered from 0.
    for (int index = 0; index < 4; ++index)
      keys.push_back(CarUpgradeUI::GetCarKey(car) + "_UpgradeUnlocked_" + std::to_string(index));
    // Not each car needs to carry this component; one without it simply adds no such keys.
    if (const auto* data = car->object->Get<TovraCarUpgradeData>()) {
      for (const TovraStatUpgrade* stat : {&data->maxSpeed, &data->brakePower, &data->handling})
        keys.push_back(data->StatKey(stat->id));
      // Each paid feature has the key for owning it and, with _ENABLED added, the key for its
      // switch.
      for (const std::string& owned : {data->NitroKey(), data->BackfireKey(), data->SportDrivingExperienceKey()}) {
        keys.push_back(owned);
        keys.push_back(owned + "_ENABLED");
      }
    }
    // The customizer makes its own keys, and again item 0 stands for the other items of a part.
    if (const auto* looks = car->object->Get<CarCustomizer>()) {
      for (const char* part :
           {"Wheel", "Spoiler", "BumperFront", "BumperRear", "Hood", "RoofRack", "TowHook", "Antenna", "Exhaust"}) {
        keys.push_back(looks->Key(std::string(part) + "_Selected"));
        keys.push_back(looks->Key(std::string(part) + "_Unlocked_0"));
      }
      keys.push_back(looks->Key("GlassAlpha"));
    }
  }
  // Without this check, a garage with no cars would leave the per-car keys out and the test would
  // still pass. A car without the two optional components adds 12 + 6 + 3 + 4 = 25 keys, so one
  // such car is not enough; a car with both adds 53.
  EXPECT_GE(keys.size(), 30U) << "the garage shows no car";
  return keys;
}

// One kind of bad value. The name marks a failure in the log, and store writes the value under
// whatever key it is given, whatever type the game expects there.
struct Poison {
  std::string name;
  std::function<void(const std::string& key)> store;
};

// Three ints, three floats and four texts, so a key is also met with a value of the wrong type.
// The huge float is still finite, but doubling it overflows. The digits exceed what 64 bits can
// hold and end in a letter, and -1e999 is beyond the range of a double. The list is static, so the
// returned reference stays valid.
const std::vector<Poison>& Poisons() {
  static const std::vector<Poison> poisons = {
      {"the largest int", [](const std::string& key) { Prefs::SetInt(key, std::numeric_limits<int>::max()); }},
      {"the smallest int", [](const std::string& key) { Prefs::SetInt(key, std::numeric_limits<int>::min()); }},
      {"minus one", [](const std::string& key) { Prefs::SetInt(key, -1); }},
      {"not a number", [](const std::string& key) { Prefs::SetFloat(key, std::nanf("")); }},
      {"infinity", [](const std::string& key) { Prefs::SetFloat(key, -std::numeric_limits<float>::infinity()); }},
      {"a huge float", [](const std::string& key) { Prefs::SetFloat(key, 3e38F); }},
      {"broken JSON", [](const std::string& key) { Prefs::SetString(key, R"({"missions":[{"id":"drift","target":)"); }},
      {"JSON of another shape",
       [](const std::string& key) { Prefs::SetString(key, R"({"missions":{"a":1},"0":[null,true,-1e999]})"); }},
      {"digits and letters", [](const std::string& key) { Prefs::SetString(key, "99999999999999999999x"); }},
      {"a very long text", [](const std::string& key) { Prefs::SetString(key, std::string(200000, '7')); }},
  };
  return poisons;
}

// Goes to every scene in turn, and lets a monkey play a little from the garage.
void PlayEverywhere(Player& player, uint64_t seed, const std::string& what) {
  // The assertions below leave only this function when they fail, so the caller has to check for a
  // fatal failure itself.
  Monkey monkey(player, seed);
  // The balances in the store have themselves been overwritten, so the monkey does not check them.
  monkey.checksBalances = false;
  for (const std::string scene : {"Garage", "City", "City2", "DrivingTest", kDistrictAddress}) {
    player.Open(scene);
    player.Wait(2);
    // Getting home from each scene matters as much as opening it: a scene that the player cannot
    // leave fails here.
    ASSERT_TRUE(monkey.GoHome()) << "from " << scene << " with " << what;
  }
  for (int act = 0; act < 60; ++act) ASSERT_TRUE(monkey.Act()) << what;
  ASSERT_TRUE(monkey.GoHome()) << what;
}

// Runs the whole game once for each bad value, with that value under all the collected keys at the
// same time. Each round begins with a new player, so one value's damage is not mixed with
// another's.
TEST(HostileData, StoredValuesOfAnyTypeUnderEveryKey) {
  // The seed grows by one a round: the first player gets 1 and its monkey 2, the next player 2 and
  // its monkey 3. The same numbers come up in each run, so a failure can be repeated.
  uint64_t seed = 1;
  for (const Poison& poison : Poisons()) {
    SCOPED_TRACE(poison.name);
    Player player({.seed = seed, .dailyMissions = true});
    player.WaitForScene("Garage");
    // The keys are gathered while the undamaged garage is open, because the per-car keys come from
    // its cars.
    std::vector<std::string> keys = StoredKeys();
    std::ranges::copy(CarKeys(), std::back_inserter(keys));
    for (const std::string& key : keys) poison.store(key);
    // Saved before the restart, so that the game meets the values at start-up, when much of the
    // store is read, and not just in the middle of play.
    Prefs::Save();
    player.Restart();
    player.WaitForScene("Garage");
    PlayEverywhere(player, ++seed, poison.name);
    // A failed assertion in PlayEverywhere ends only that call; without this line the loop would
    // go on to the next value.
    if (HasFatalFailure()) return;
  }
}

// What a broken or hostile server might send.
struct Damage {
  // The body is sent as it stands. The status is 200 unless a case sets its own, so most of the
  // damage arrives looking like a success.
  std::string name, body;
  int status = 200;
};

std::vector<Damage> Damages() {
  // The generator has a fixed seed, so the noise is the same in each run. The string is filled to
  // its full length first and then overwritten byte by byte, and may hold zero bytes.
  std::string noise(40000, '\0');
  RandomSource random(5);
  for (char& byte : noise) byte = char(random.RangeInt(0, 256));
  // The huge body is 6 << 20, or 6,291,456, opening brackets: it tries both the size of a reply
  // and a parser's handling of arrays nested without end.
  return {
      {"a truncated file", R"({"nodes":[{"id":0,"x":1)"},
      {"random bytes", noise},
      {"JSON of another shape", R"([{"roads":"none"},1,null,{"nodes":{"id":"x"}}])"},
      {"an error page", "<html><body>502 Bad Gateway</body></html>", 502},
      {"a huge body", std::string(6 << 20, '[')},
  };
}

// The start-up data files, then every service that the game asks.
const std::vector<std::vector<std::string>> kTargets = {
    {"shared_assets_bundle", "city_bundle", "city2_bundle"},
    {"/get_green_coins.php", "/green_leaderboard.php", "/leaderboard.php", "/register_user.php",
     "/submit_green_coins.php", "/submit_score.php", "/update_name.php", "/withdraw_green_coins.php", "catalog.json",
     "playlist.json", "gift_codes.json"},
};

// Takes the two groups of targets in turn and answers all of a group's requests with the same
// damage, which makes 2 * 5 = 10 rounds. Damaged start-up files may rightly keep the game out of
// the garage, so a round may end in either of two ways: at the retry button or in normal play.
TEST(HostileData, DamagedDataFilesAndHostileServerReplies) {
  uint64_t seed = 20;
  for (const std::vector<std::string>& targets : kTargets) {
    for (const Damage& damage : Damages()) {
      SCOPED_TRACE(damage.name + " from " + targets.front());
      Player player({.seed = seed});
      // The replies are set on a player that already exists, and the restart below makes the game
      // ask for its data again and receive them.
      for (const std::string& part : targets) player.network->Reply(part, damage.body, damage.status);
      player.Restart();
      // Start-up may refuse what it got and offer to try again; the game must hold while it waits.
      ASSERT_TRUE(player.WaitUntil(
          [&] { return Scenes::ActiveName() == "Garage" || player.CanTap("خطا! برای تلاش مجدد کلیک کنید"); }, 60));
      // If start-up refused the data, one more try is made against the same damage. The game only
      // has to survive it, as there is no garage to play in, and the round ends here.
      if (Scenes::ActiveName() != "Garage") {
        player.Tap("خطا! برای تلاش مجدد کلیک کنید");
        player.Wait(3);
        continue;
      }
      player.Frames(3);
      // The seed moves on only in rounds that reach the garage; after a refused start the next
      // player uses the same seed again.
      Monkey monkey(player, ++seed);
      monkey.checksBalances = false;
      // A restart in the middle of play would meet the damaged replies at start-up again, where
      // the game may stop at the retry button instead of reaching the garage.
      monkey.restartsGame = false;
      ASSERT_TRUE(monkey.GoHome());
      for (int act = 0; act < 150; ++act) ASSERT_TRUE(monkey.Act());
      // After its 150 acts the monkey must still find its way to the garage, so a game that is
      // running but stuck fails too.
      ASSERT_TRUE(monkey.GoHome());
    }
  }
}

}  // namespace
}  // namespace Tovra
