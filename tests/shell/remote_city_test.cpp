/*
 * Runs the download of the CityScene district against a scripted network, from the size query over
 * progress and cache to the drive into the scene, or to the error and its retry. Two records
 * describe a finished download: the files in RemoteContent's cache and the CitySceneDownloaded
 * flag in Prefs. Several tests make the two disagree to fix which one decides. Some go through the
 * garage's drive menu, while others press a bare downloader on a small stage or start
 * RemoteContent's operations directly. Scripted failures have to be dropped with ClearScripts
 * before a retry can succeed.
 */
#include "garage/game_car_spawner.h"
#include "platform/net/remote_content.h"
#include "shell/remote_scene_downloader.h"
#include "support/player.h"

namespace Tovra {
namespace {

constexpr const char* kCatalog = "/content/CityScene/catalog.json";

// Handles to one staged downloader and the widgets it writes to, so that a test reads their state
// directly instead of searching the screen.
struct DownloadStage {
  Ref<RemoteSceneDownloader> downloader;
  Ref<Object> panel;
  Ref<Label> size, percent;
  Ref<Slider> progress;
};

// Wires a downloader to its own panel, outside the garage. The builder fills the result through a
// reference, so the handles are there once Stage has run it.
DownloadStage StageDownloader(Player& player) {
  DownloadStage stage;
  player.Stage([&stage] {
    Canvas& canvas = NewObject("Canvas").Add<Canvas>();
    auto& downloader = canvas.object->Add<RemoteSceneDownloader>();
    Panel& panel = canvas.Child<Panel>("Panel");
    downloader.downloadPanel = stage.panel = panel.object;
    downloader.sizeText = stage.size = panel.Child<Label>("Size");
    downloader.progressPercentText = stage.percent = panel.Child<Label>("Percent");
    downloader.progressSlider = stage.progress = panel.Child<Slider>("Progress");
    // Hidden from the start, so that a panel found active later was opened by the downloader.
    panel.object->SetActive(false);
    stage.downloader = downloader;
  });
  return stage;
}

TEST(RemoteCity, DownloadsWithItsSizeAndProgressAndThenDrives) {
  Player player;
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("دانلود");
  // Two frames are enough for the size to arrive and few enough to catch the text while it is
  // shown. The 0.2 covers the whole district: its bundle of 7,101 bytes alone would round to 0.0.
  player.Frames(2);
  EXPECT_TRUE(player.Sees("دیتای لازم برای دانلود حجم 0.2 مگابایت"));
  player.Look("district_download");
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt("CitySceneDownloaded") == 1; }));
  EXPECT_TRUE(RemoteContent::IsCached("CityScene"));
  player.Tap("بازارچه");
  player.WaitForScene("CityScene");
  // The spawner can exist before its car does, so both are awaited, with the pointer tested first.
  ASSERT_TRUE(player.WaitUntil([] { return Find<GameCarSpawner>() && Find<GameCarSpawner>()->currentCar; }));
  player.Look("district");
  EXPECT_EQ(player.Heard("district_ambience.mp3"), 1);
  EXPECT_EQ(player.Logged("not in the cache"), 0);
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
}

// A newcomer taps the district itself: it is fetched, with its progress, and then opened, with no second tap.
TEST(RemoteCity, ATapOnTheDistrictFetchesItAndThenOpensIt) {
  Player player;
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("بازارچه");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("دیتای لازم برای دانلود حجم 0.2 مگابایت"));
  player.WaitForScene("CityScene");
  EXPECT_EQ(Prefs::GetInt("CitySceneDownloaded"), 1);

  // Fetched from the tile but no longer wanted: a drive menu closed meanwhile opens nothing.
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  player.ClosePrompts();
  // Both records have to go: with the flag or the files left over, the tile would not start from a
  // district that is still to be fetched.
  RemoteSceneDownloader::ForgetDownload();
  RemoteContent::ClearCache();
  player.Tap("رانندگی");
  player.Tap("بازارچه");
  player.Press(Key::Escape);
  // Closing the menu does not cancel the download, which still runs to its end and sets the flag.
  ASSERT_TRUE(player.WaitUntil([] { return Prefs::GetInt("CitySceneDownloaded") == 1; }));
  // Gives an unwanted opening time to show itself before the scene is checked.
  player.Wait(4);
  EXPECT_EQ(Scenes::ActiveName(), "Garage");
}

TEST(RemoteCity, TheSizeIsShownInMebibytes) {
  Player player;
  // 157,286,400 divided by 1,048,576 is exactly 150.0, whereas decimal megabytes would give 157.3.
  player.network->Reply(kCatalog, R"({"files": [{"name": "district_bundle", "size": 157286400,
                                      "hash": "0123456789abcdef"}]})");
  // With the bundle never arriving, the panel stays open at 0% for as long as the test looks at
  // it.
  player.network->Hang("/content/CityScene/district_bundle");
  const DownloadStage stage = StageDownloader(player);
  stage.downloader->DownloadBtn();
  player.Frames(5);
  EXPECT_TRUE(stage.panel->IsActive());
  EXPECT_EQ(stage.size->text, "دیتای لازم برای دانلود حجم 150.0 مگابایت");
  EXPECT_EQ(stage.percent->text, "0%");
}

TEST(RemoteCity, ThePanelStaysHiddenWhenNothingIsLeftOrItWasFetchedBefore) {
  // The two rounds are opposites: first the files are cached but no flag is set, then the flag is
  // set but nothing is cached. Either record alone keeps the panel hidden.
  for (const bool flagged : {false, true}) {
    Player player;
    // Shared between the test and the running download, so the result can still be read here after
    // the stage's lambda is gone.
    auto done = std::make_shared<ContentOperation>();
    if (flagged) {
      Prefs::SetInt("CitySceneDownloaded", 1);
    } else {
      player.Stage(
          [done] { NewObject("Fetch").Add<Canvas>().Start(RemoteContent::DownloadDependencies("CityScene", done)); });
      ASSERT_TRUE(player.WaitUntil([&] { return done->isDone; }));
      ASSERT_TRUE(done->succeeded);
    }
    const DownloadStage stage = StageDownloader(player);
    stage.downloader->DownloadBtn();
    player.Frames(5);
    EXPECT_FALSE(stage.panel->IsActive()) << flagged;
    // A press that finds everything cached does not set the flag afterwards, so it still reads 0
    // in the first round.
    EXPECT_EQ(Prefs::GetInt("CitySceneDownloaded"), flagged ? 1 : 0);
  }
}

TEST(RemoteCity, AFailedDownloadLeavesThePanelAndNoFlag) {
  Player player;
  player.network->Fail("/content/CityScene/district_bundle");
  const DownloadStage stage = StageDownloader(player);
  stage.downloader->DownloadBtn();
  player.Frames(10);
  EXPECT_TRUE(stage.panel->IsActive());
  // Checks that the key is absent, which is stricter than reading 0.
  EXPECT_FALSE(Prefs::Has("CitySceneDownloaded"));
  EXPECT_EQ(player.Logged("Download failed"), 1);
  EXPECT_FALSE(RemoteContent::IsCached("CityScene"));
}

TEST(RemoteCity, DamagedCachedContentIsFetchedAgainAndTheCacheCanBeCleared) {
  Player player;
  auto first = std::make_shared<ContentOperation>();
  player.Stage(
      [first] { NewObject("Fetch").Add<Canvas>().Start(RemoteContent::DownloadDependencies("CityScene", first)); });
  ASSERT_TRUE(player.WaitUntil([&] { return first->isDone; }));
  const std::string cached = RemoteContent::CachedFile("CityScene", "district_bundle");
  const std::string whole = *Files::Read(cached);
  // Keeps the length and changes every byte to '#', so that a check of the size alone would not
  // notice the damage.
  ASSERT_TRUE(Files::Write(cached, std::string(whole.size(), '#')));
  EXPECT_FALSE(RemoteContent::IsCached("CityScene"));

  auto size = std::make_shared<ContentOperation>();
  auto again = std::make_shared<ContentOperation>();
  player.Stage([size, again] {
    Canvas& fetch = NewObject("Fetch").Add<Canvas>();
    // Started before the download, so that the size is asked for while the file is still damaged.
    fetch.Start(RemoteContent::GetDownloadSize("CityScene", size));
    fetch.Start(RemoteContent::DownloadDependencies("CityScene", again));
  });
  ASSERT_TRUE(player.WaitUntil([&] { return size->isDone && again->isDone; }));
  // Just the damaged file is counted; the rest of the district is still valid and needs no
  // fetching.
  EXPECT_EQ(size->bytes, int64_t(whole.size()));
  EXPECT_TRUE(again->succeeded);
  EXPECT_EQ(*Files::Read(cached), whole);

  // A reply that is not what the catalogue promised is not kept.
  player.network->Reply("/content/CityScene/district_bundle", "{}");
  // The good copy restored above would otherwise satisfy the download, and the false reply would
  // not be requested.
  Files::Remove(cached);
  auto bad = std::make_shared<ContentOperation>();
  player.Stage(
      [bad] { NewObject("Fetch").Add<Canvas>().Start(RemoteContent::DownloadDependencies("CityScene", bad)); });
  ASSERT_TRUE(player.WaitUntil([&] { return bad->isDone; }));
  EXPECT_FALSE(bad->succeeded);
  // An empty path is how CachedFile says that it holds no valid copy.
  EXPECT_EQ(RemoteContent::CachedFile("CityScene", "district_bundle"), "");

  EXPECT_TRUE(RemoteContent::ClearCache());
  EXPECT_FALSE(std::filesystem::exists(Files::DataPath("content_cache")));
}

TEST(RemoteCity, ClearingTheDownloadsOffersTheDistrictAgain) {
  Player player;
  player.OpenGarage();
  // Goes from the garage through the settings and back out, so it can be called between visits to
  // the drive menu. The expected toast tells the three outcomes apart: nothing to clear, cleared,
  // and refused.
  const auto clearDownloads = [&player](const std::string& toast) {
    player.Tap("settings");
    player.Tap("کارایی");
    player.Tap("پاک کردن دانلودها");
    EXPECT_TRUE(player.Sees(toast)) << toast;
    player.Look("downloads_cleared");
    player.Frames(3);
    player.Press(Key::Escape);
  };
  clearDownloads("دانلودی برای پاک کردن نیست");
  // An empty cache still counts as a successful clear in the log, although the player is told that
  // there was nothing to remove.
  EXPECT_EQ(player.Logged("[TovraSettings] Cache clear result: True"), 1);

  player.Tap("رانندگی");
  player.Tap("دانلود");
  ASSERT_TRUE(player.WaitUntil([] { return Prefs::GetInt("CitySceneDownloaded") == 1; }));
  player.Press(Key::Escape);
  clearDownloads("دانلودها پاک شد");
  // Clearing has to remove both records, since a flag left behind would claim a district that is
  // no longer there.
  EXPECT_FALSE(RemoteContent::IsCached("CityScene"));
  EXPECT_FALSE(Prefs::Has("CitySceneDownloaded"));

  // Offline, the tile says what is missing.
  player.network->reachable = false;
  player.Tap("رانندگی");
  player.Tap("بازارچه");
  EXPECT_TRUE(player.Sees("اینترنت خود را فعال کنید"));
  EXPECT_EQ(Scenes::ActiveName(), "Garage");

  // Back online, the tile offers the district again, and a clear while it comes removes nothing.
  player.network->reachable = true;
  // Keeps the download in progress, which is the state in which the clear below has to be refused.
  player.network->Hang("/content/CityScene/district_bundle");
  player.Tap("بازارچه");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("دیتای لازم برای دانلود حجم 0.2 مگابایت"));
  player.Look("district_download_again");
  player.Press(Key::Escape);
  clearDownloads("یک دانلود در جریان است؛ پس از پایان آن دوباره امتحان کن");
  EXPECT_EQ(player.Logged("[TovraSettings] Cache is not ready."), 1);

  // Drops the hanging reply. The district can then be fetched and opened, which shows that the
  // refused clear left nothing blocked.
  player.network->ClearScripts();
  player.Tap("رانندگی");
  player.Tap("دانلود");
  ASSERT_TRUE(player.WaitUntil([] { return Prefs::GetInt("CitySceneDownloaded") == 1; }));
  player.Tap("بازارچه");
  player.WaitForScene("CityScene");
}

}  // namespace
}  // namespace Tovra

namespace Tovra {
namespace {

TEST(RemoteCity, TwoPressesAtOnceBothEndWell) {
  Player player;
  const DownloadStage stage = StageDownloader(player);
  stage.downloader->DownloadBtn();
  // Pressed again before a frame has run, so both presses work on the same files. Neither may
  // fail, and the panel has to be hidden at the end.
  stage.downloader->DownloadBtn();
  ASSERT_TRUE(player.WaitUntil([] { return Prefs::GetInt("CitySceneDownloaded") == 1; }));
  player.Frames(10);
  EXPECT_EQ(player.Logged("Download failed"), 0);
  EXPECT_TRUE(RemoteContent::IsCached("CityScene"));
  EXPECT_FALSE(stage.panel->IsActive());
}

}  // namespace
}  // namespace Tovra

namespace Tovra {
namespace {

// A district server that goes wrong in one way, and what of the district's file it may have sent at most.
struct HostileDistrict {
  const char* name;
  std::function<void(ScriptedHttp&)> script;
  // The default sets no limit, for the cases where the amount received does not matter.
  int64_t mostReceived = INT64_MAX;

  // GoogleTest finds this overload when it prints the parameter, and shows the name instead of raw
  // bytes.
  friend void PrintTo(const HostileDistrict& district, std::ostream* out) { *out << district.name; }
};

constexpr const char* kDistrictFile = "/content/CityScene/district_bundle";

// A body without a stated length that goes on and on, as long as the download takes it.
void Endless(HttpTransfer& transfer, std::map<std::string, std::string> headers) {
  transfer.ReceiveHead(200, std::move(headers));
  const std::string piece(1 << 20, '#');
  // Offers at most 20 pieces of 1 MiB. IsDone is asked before each one, so a download that gives
  // up stops the stream, and the limit ends the loop when it does not.
  for (int pieces = 0; pieces < 20 && !transfer.IsDone(); ++pieces) transfer.ReceiveData(piece);
  transfer.Finish();
}

class HostileDistricts : public testing::TestWithParam<HostileDistrict> {};

TEST_P(HostileDistricts, SaySoOfferARetryAndKeepNothingOfIt) {
  const HostileDistrict& district = GetParam();
  Player player;
  player.OpenGarage();
  // Installed after the garage has opened and before the tap that starts the download.
  district.script(*player.network);
  player.Tap("رانندگی");
  player.Tap("دانلود");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("خطا در دانلود دیتا"); }, 20));
  player.Look("district_failed");
  EXPECT_TRUE(player.CanTap("خطا! برای تلاش مجدد کلیک کنید"));
  EXPECT_FALSE(Prefs::Has("CitySceneDownloaded"));
  // What arrived whole may stay; nothing of the file that failed does.
  for (const std::string& name : Files::List(Files::DataPath("content_cache/CityScene"))) {
    EXPECT_FALSE(name.starts_with("district_bundle")) << name;
  }
  // The limit holds for each transfer by itself, not for their sum.
  for (const auto& transfer : player.network->Sent(kDistrictFile)) {
    EXPECT_LE(transfer->ReceivedBytes(), district.mostReceived);
  }

  player.network->ClearScripts();
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  ASSERT_TRUE(player.WaitUntil([] { return Prefs::GetInt("CitySceneDownloaded") == 1; }));
  // A successful retry also has to clear away the error text and the retry button.
  EXPECT_FALSE(player.Sees("خطا در دانلود دیتا"));
  EXPECT_FALSE(player.CanTap("خطا! برای تلاش مجدد کلیک کنید"));
}

INSTANTIATE_TEST_SUITE_P(
    RemoteCity, HostileDistricts,
    testing::Values(
        // The file is 7,101 bytes, which the catalogue says; no more than one piece beyond that is taken.
        HostileDistrict{"ABodyLongerThanTheCatalogueSays",
                        [](ScriptedHttp& network) { network.On(kDistrictFile, [](auto& t) { Endless(t, {}); }); },
                        7101 + (1 << 20)},
        HostileDistrict{"AReplyThatAnnouncesMore",
                        [](ScriptedHttp& network) {
                          network.On(kDistrictFile, [](auto& t) {
                            // Announces 314,572,800 bytes for a file of 7,101. With the limit at
                            // 0, the transfer has to be dropped on its headers, before any of the
                            // body is taken.
                            Endless(t, {{"content-length", std::to_string(300 << 20)}});
                          });
                        },
                        0},
        HostileDistrict{"AnErrorPageInItsPlace",
                        [](ScriptedHttp& network) { network.Reply(kDistrictFile, "<html>Bad Gateway</html>"); }},
        HostileDistrict{"AServerError",
                        [](ScriptedHttp& network) { network.Reply(kDistrictFile, "<html>oops</html>", 500); }},
        HostileDistrict{"NoConnection", [](ScriptedHttp& network) { network.Fail(kDistrictFile); }},
        HostileDistrict{"ABrokenCatalogue",
                        [](ScriptedHttp& network) { network.Reply(kCatalog, "<html>Bad Gateway</html>"); }},
        HostileDistrict{"ACatalogueThatPromisesTooMuch",
                        [](ScriptedHttp& network) {
                          // This is valid JSON with a size of 1e12 bytes, about 931 GiB. Unlike
                          // the case before, the catalogue can be read and still has to end in the
                          // error.
                          network.Reply(kCatalog, R"({"files": [{"name": "district_bundle", "size": 1e12,
                                                     "hash": "0123456789abcdef"}]})");
                        }}),
    [](const auto& info) { return info.param.name; });

TEST(RemoteCity, ADistrictThatCannotBeOpenedSaysSoAndOpensOnTheRetry) {
  Player player;
  // Fetched once, and its cache lost since.
  Prefs::SetInt("CitySceneDownloaded", 1);
  // The flag says fetched while the cache is empty, so opening the district needs the network
  // again, and that request is made to fail.
  player.OpenGarage();
  player.network->Fail(kDistrictFile);
  player.Tap("رانندگی");
  player.Tap("بازارچه");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("خطا در دانلود دیتا"); }));
  EXPECT_EQ(Scenes::ActiveName(), "Garage");
  player.network->ClearScripts();
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  // The retry follows the tap on the tile: it does not stop at the download but goes on into the
  // district.
  player.WaitForScene("CityScene");
}

}  // namespace
}  // namespace Tovra
