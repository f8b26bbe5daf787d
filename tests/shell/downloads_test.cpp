// Every download of the game, seen on its own screen: one that a server drips fails, says so and can be tried again.
#include <thread>

#include "shell/music_player.h"
#include "support/player.h"

namespace Tovra {
namespace {

std::string Served(const std::string& file) { return *Files::Read(Files::ProgramPath("served/" + file)); }

// Answers as the served file would, whose body is then fed by hand.
void AnnounceOnly(ScriptedHttp& network, const std::string& file) {
  network.On("/" + file, [size = Served(file).size()](HttpTransfer& transfer) {
    transfer.ReceiveHead(200, {{"content-length", std::to_string(size)}});
    if (transfer.method == "HEAD") transfer.Finish();
  });
}

// Lets the time pass while each unfinished download of the file gets its next `bytes` every `every` seconds.
void Feed(Player& player, const std::string& file, float seconds, float every, size_t bytes) {
  const std::string content = Served(file);
  for (float waited = 0; waited < seconds; waited += every) {
    player.Wait(every);
    for (const auto& transfer : player.network->Sent("/" + file)) {
      if (transfer->IsDone() || transfer->method != "GET") continue;
      const size_t from = std::min(size_t(transfer->ReceivedBytes()), content.size());
      transfer->ReceiveData(std::string_view(content).substr(from, bytes));
      if (transfer->ReceivedBytes() == std::ssize(content)) transfer->Finish();
    }
  }
}

struct DripCase {
  const char* name;
  std::string file;  // the served file whose download drips
  std::function<void(Player&)> start;
  std::string failure;  // what the screen then says
  std::function<void(Player&)> retry;
  std::function<bool()> arrived;

  friend void PrintTo(const DripCase& drip, std::ostream* out) { *out << drip.name; }
};

void OpenMusic(Player& player) {
  player.OpenGarage();
  player.Tap("music");
}

const OnlineMusicPlayer* Radio() { return Find<OnlineMusicPlayer>(Search::All); }

class Drips : public testing::TestWithParam<DripCase> {};

TEST_P(Drips, FailBelowTheLeastRateSaySoAndCanBeTriedAgain) {
  const DripCase& drip = GetParam();
  Player player;
  AnnounceOnly(*player.network, drip.file);
  drip.start(player);
  // A byte every 20 s: never silent for the half minute that a stall is, and far below any rate a player waits for.
  Feed(player, drip.file, 60, 20, 1);
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees(drip.failure); }, 5)) << drip.failure;
  EXPECT_EQ(player.Logged("slower than 1024 bytes a second for 30 s"), 1);
  player.Look(std::string("download_dripped_") + drip.name);

  player.network->ClearScripts();
  drip.retry(player);
  // A track is decoded beside the frames, in real time, while the game runs faster than that.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!drip.arrived() && std::chrono::steady_clock::now() < deadline) {
    player.Frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(drip.arrived());
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, Drips,
    testing::Values(DripCase{"StartUp", "tovra_bundles/android/city_bundle", [](Player&) {}, "خطا در دانلود دیتا",
                             [](Player& player) { player.Tap("خطا! برای تلاش مجدد کلیک کنید"); },
                             [] { return Scenes::ActiveName() == "Garage"; }},
                    DripCase{"District", "content/CityScene/district_bundle",
                             [](Player& player) {
                               player.OpenGarage();
                               player.Tap("رانندگی");
                               player.Tap("دانلود");
                             },
                             "خطا در دانلود دیتا", [](Player& player) { player.Tap("خطا! برای تلاش مجدد کلیک کنید"); },
                             [] { return Prefs::GetInt("CitySceneDownloaded") == 1; }},
                    // The folder's player tries a track again at its next start; the others play meanwhile.
                    DripCase{"MusicTrack", "music/sunset_drive.mp3", OpenMusic, "خطا در دانلود آهنگ: sunset_drive.mp3",
                             [](Player& player) {
                               EXPECT_EQ(Find<MusicPlayer>()->trackPaths.size(), 2U);
                               player.Restart();
                               OpenMusic(player);
                             },
                             [] { return Files::Exists(Files::DataPath("Music/sunset_drive.mp3")); }},
                    DripCase{"Radio", "radio/tovra_radio.mp3",
                             [](Player& player) {
                               OpenMusic(player);
                               player.Tap("پخش");
                             },
                             "خطا در دانلود آهنگ", [](Player& player) { player.Tap("پخش"); },
                             [] { return Radio() && Radio()->isPlaying; }}),
    [](const auto& info) { return info.param.name; });

TEST(Downloads, ASlowButSteadyDownloadIsWaitedFor) {
  Player player;
  const std::string file = "music/sunset_drive.mp3";
  AnnounceOnly(*player.network, file);
  OpenMusic(player);
  // Twice the least rate, for longer than the stretch it is measured over.
  ASSERT_GT(Served(file).size(), 2048U * 40);
  Feed(player, file, float(Served(file).size()) / 2048 + 2, 1, 2048);
  player.Frames(3);
  EXPECT_EQ(Files::Read(Files::DataPath("Music/sunset_drive.mp3")), Served(file));
  EXPECT_EQ(player.Logged("Failed to download"), 0);
}

}  // namespace
}  // namespace Tovra
