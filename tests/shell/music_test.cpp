/*
 * Plays the folder's tracks and the radio against a scripted network, from the served sound files
 * up to the buttons of the garage's music menu. Some tests stage a bare player on a canvas and
 * call it directly, while the menu tests tap buttons and read both players' state. Waiting comes
 * in two kinds: one steps frames until a condition holds, for work that takes real time, and the
 * other lets a given stretch of game time pass.
 */
#include <thread>

#include "platform/audio/sound_file.h"
#include "shell/music_player.h"
#include "support/player.h"

namespace Tovra {
namespace {

// In the order of the folder's listing, which is also the order of play, so tests can name a
// neighbour by its index.
const std::vector<std::string> kTracks = {"morning_ride.mp3", "night_boulevard.mp3", "sunset_drive.mp3"};

std::string Served(const std::string& name) { return Files::ProgramPath("served/music/" + name); }

// Tracks are decoded beside the frames, in real time, while the game runs faster than that.
bool Eventually(Player& player, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the first frame, so one that already holds lets no time pass.
  // The sleep leaves the decoding some real time between frames.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    player.Frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct MusicStage {
  Ref<MusicPlayer> player;
  Ref<Label> name, status;
};

MusicStage StagePlayer(Player& player) {
  MusicStage stage;
  player.Stage([&stage] {
    Canvas& canvas = NewObject("Canvas").Add<Canvas>();
    auto& music = canvas.object->Add<MusicPlayer>();
    music.audioSource = canvas.object->Add<AudioSource>();
    music.trackNameText = stage.name = canvas.Child<Label>("Name");
    music.statusText = stage.status = canvas.Child<Label>("Status");
    stage.player = music;
  });
  return stage;
}

// Ends at a track's name or at a status that speaks of an error or of no tracks, so a failed load
// does not run into the time limit. The assertion leaves only this helper: the calling test goes
// on after a failure.
void WaitForTracks(Player& player, const MusicStage& stage) {
  ASSERT_TRUE(Eventually(player, [&] {
    return !stage.name->text.empty() || Contains(stage.status->text, "خطا") || Contains(stage.status->text, "هیچ");
  }));
}

TEST(MusicFiles, TheServedTracksAreRealMusic) {
  for (const std::string& name : kTracks) {
    const std::optional<std::string> bytes = Files::Read(Served(name));
    ASSERT_TRUE(bytes) << name;
    const AudioClip clip = DecodeSound(name, *bytes);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Duration(), 15) << name;
    double energy = 0;
    for (const int16_t sample : clip->samples) energy += double(sample) * sample;
    // The root mean square of the samples, out of a 16-bit peak of 32767, tells music from silence
    // or a faint hiss.
    EXPECT_GT(std::sqrt(energy / double(clip->samples.size())), 1000) << name;
  }
  std::string error;
  EXPECT_FALSE(DecodeSound("noise", std::string(4000, 'x'), &error));
  EXPECT_FALSE(error.empty());
}

TEST(MusicPlayer, FetchesThePlaylistAndPlaysItInTurn) {
  Player player;
  const MusicStage stage = StagePlayer(player);
  WaitForTracks(player, stage);
  EXPECT_EQ(Files::List(Files::DataPath("Music")), kTracks);
  EXPECT_EQ(stage.name->text, kTracks[0]);
  EXPECT_FALSE(stage.player->audioSource->IsPlaying());
  // One step back from the first track is the last one, index 0 to 2, and the next step forward
  // wraps to 0 again.
  stage.player->PrevTrack();
  ASSERT_TRUE(Eventually(player, [&] { return stage.name->text == kTracks[2]; }));
  EXPECT_EQ(stage.status->text, "درحال پخش: " + kTracks[2]);
  EXPECT_EQ(player.Heard(kTracks[2]), 1);
  stage.player->NextTrack();
  ASSERT_TRUE(Eventually(player, [&] { return stage.name->text == kTracks[0]; }));
  stage.player->StopTrack();
  EXPECT_EQ(stage.status->text, "توقف شد");
  EXPECT_FALSE(stage.player->audioSource->IsPlaying());

  // A file that is there already is not asked for again.
  const size_t asked = player.network->Sent("/music/").size();
  player.Restart();
  WaitForTracks(player, StagePlayer(player));
  EXPECT_EQ(player.network->Sent("/music/").size(), asked + 2);
}

TEST(MusicPlayer, OfflineItPlaysWhatItHas) {
  Player player;
  Files::MakeFolder(Files::DataPath("Music"));
  for (const std::string& name : kTracks)
    ASSERT_TRUE(Files::Write(Files::DataPath("Music/" + name), *Files::Read(Served(name))));
  // Set before the player is staged, so that its first request already fails. The wait then ends
  // at a track's name, while the status still asks for a connection.
  player.network->Fail("/music/");
  const MusicStage stage = StagePlayer(player);
  WaitForTracks(player, stage);
  EXPECT_EQ(stage.status->text, "اینترنت را وصل کنید");
  EXPECT_EQ(stage.player->trackPaths.size(), 3U);
  EXPECT_EQ(stage.name->text, kTracks[0]);
  EXPECT_FALSE(stage.player->audioSource->IsPlaying());
}

TEST(MusicPlayer, APlaylistThatNeverComesOrDripsLeavesTheTracksOnTheDevice) {
  // In the first round no reply head comes. In the second the head promises 5000 bytes, of which a
  // body request gets one at most every 20 seconds: three in the whole minute, so the list can
  // never be complete.
  for (const bool answers : {false, true}) {
    Player player;
    Files::MakeFolder(Files::DataPath("Music"));
    ASSERT_TRUE(Files::Write(Files::DataPath("Music/" + kTracks[0]), *Files::Read(Served(kTracks[0]))));
    player.network->On("/music/playlist.json", [answers](HttpTransfer& transfer) {
      if (!answers) return;
      transfer.ReceiveHead(200, {{"content-length", "5000"}});
      if (transfer.method == "HEAD") transfer.Finish();
    });
    const MusicStage stage = StagePlayer(player);
    for (int second = 0; second < 60; ++second) {
      player.Wait(1);
      for (const auto& transfer : player.network->Sent("/music/playlist.json")) {
        if (!transfer->IsDone() && transfer->method == "GET" && second % 20 == 0) transfer->ReceiveData("[");
      }
    }
    WaitForTracks(player, stage);
    EXPECT_EQ(stage.status->text, "اینترنت را وصل کنید") << answers;
    EXPECT_EQ(stage.name->text, kTracks[0]) << answers;
  }
}

TEST(MusicPlayer, BadPlaylistsAndFilesAreHandled) {
  struct Case {
    std::string playlist;
    std::string status;
  };
  // Three lists without a usable name end alike: text that is not JSON, an object where an array
  // belongs, and names that are empty, missing or hold path parts. The last list has a good name,
  // so it gets as far as decoding and fails there.
  const std::vector<Case> cases = {
      {"<html>not a list</html>", "هیچ آهنگی موجود نیست"},
      {R"({"name": "one.mp3"})", "هیچ آهنگی موجود نیست"},
      {R"([{"name": "../escape.mp3"}, {"name": "a/b.mp3"}, {"name": ".."}, {"name": ""}, {"other": 1}])",
       "هیچ آهنگی موجود نیست"},
      {R"([{"name": "broken.mp3"}])", "خطا در لود آهنگ"},
  };
  for (const Case& c : cases) {
    Player player;
    player.network->Reply("/music/playlist.json", c.playlist);
    player.network->Reply("/music/broken.mp3", "this is not a sound");
    const MusicStage stage = StagePlayer(player);
    WaitForTracks(player, stage);
    EXPECT_EQ(stage.status->text, c.status) << c.playlist;
    // The name that climbs out of the folder must neither leave a file nor be asked for at all.
    EXPECT_FALSE(Files::Exists(player.folder / "escape.mp3"));
    EXPECT_FALSE(Files::Exists(Files::DataPath("Music/a/b.mp3")));
    EXPECT_TRUE(player.network->Sent("escape").empty());
  }
}

TEST(MusicPlayer, ATrackCutShortIsFetchedAgain) {
  Player player;
  player.network->Reply("/music/playlist.json", R"([{"name": "sunset drive.mp3"}])");
  // The space is escaped in the address but stays a space in the file's name and in the log.
  player.network->On("/music/sunset%20drive.mp3", [](HttpTransfer& transfer) {
    transfer.ReceiveHead(200, {{"content-length", "100000"}});
    transfer.ReceiveData(std::string(500, 'x'));
    transfer.Finish("Connection reset");
  });
  WaitForTracks(player, StagePlayer(player));
  // The 500 bytes that came must not stay behind, or the next start would take the file for a
  // whole track.
  EXPECT_TRUE(Files::List(Files::DataPath("Music")).empty());
  EXPECT_EQ(player.Logged("Failed to download sunset drive.mp3: Connection reset"), 1);

  player.Restart();
  player.network->Reply("/music/playlist.json", R"([{"name": "sunset drive.mp3"}])");
  player.network->Reply("/music/sunset%20drive.mp3", *Files::Read(Served("sunset_drive.mp3")));
  const MusicStage stage = StagePlayer(player);
  WaitForTracks(player, stage);
  EXPECT_EQ(stage.name->text, "sunset drive.mp3");
}

TEST(MusicPlayer, ATrackLargerThanAnyIsNotKept) {
  // Whether the reply announces its length or not, it is cut off at the largest that a track may be.
  for (const bool announces : {false, true}) {
    Player player;
    player.network->Reply("/music/playlist.json", R"([{"name": "huge.mp3"}])");
    player.network->On("/music/huge.mp3", [announces](HttpTransfer& transfer) {
      std::map<std::string, std::string> headers;
      // An announced 300 MiB has to be refused before any of the body is taken, so the received
      // count stays 0. Without the header the body itself is counted, and at most 33 of the 40
      // pieces of 1 MiB may come through.
      if (announces) headers["content-length"] = std::to_string(300 << 20);
      transfer.ReceiveHead(200, headers);
      const std::string piece(1 << 20, '#');
      for (int pieces = 0; pieces < 40 && !transfer.IsDone(); ++pieces) transfer.ReceiveData(piece);
      transfer.Finish();
    });
    const MusicStage stage = StagePlayer(player);
    WaitForTracks(player, stage);
    EXPECT_EQ(stage.status->text, "خطا در دانلود آهنگ: huge.mp3") << announces;
    EXPECT_TRUE(Files::List(Files::DataPath("Music")).empty()) << announces;
    EXPECT_LE(player.network->Sent("huge.mp3").back()->ReceivedBytes(), announces ? 0 : 33 << 20);
  }
}

TEST(OnlineMusicPlayer, LoadsOnceAndPlaysAndStops) {
  Player player;
  Ref<OnlineMusicPlayer> radio;
  Ref<Button> button;
  player.Stage([&] {
    Canvas& canvas = NewObject("Canvas").Add<Canvas>();
    radio = canvas.object->Add<OnlineMusicPlayer>();
    radio->audioSource = canvas.object->Add<AudioSource>();
    button = canvas.Child<Button>("PlayPause");
    button->label = button->Child<Label>("Label");
    radio->playPauseButton = button;
    radio->musicUrl = Network::Url("/radio/tovra_radio.mp3");
  });
  EXPECT_EQ(button->label->text, "پخش");
  button->onClick();
  // The second press comes while the sound still loads, and both together give one log line and,
  // as the last check shows, one request.
  button->onClick();
  EXPECT_EQ(player.Logged("در حال لود آهنگ از اینترنت هستیم، کمی صبر کن..."), 1);
  ASSERT_TRUE(Eventually(player, [&] { return radio->isPlaying; }));
  EXPECT_EQ(button->label->text, "توقف");
  button->onClick();
  EXPECT_EQ(button->label->text, "پخش");
  // The clip is kept after a stop, so playing again needs no wait, unlike the first press.
  button->onClick();
  EXPECT_TRUE(radio->isPlaying);
  EXPECT_EQ(player.network->Sent("/radio/").size(), 1U);
}

TEST(MusicMenu, ThePlayerPicksATrackInTheGarage) {
  Player player;
  player.OpenGarage();
  player.Tap("موسیقی");
  ASSERT_TRUE(Eventually(player, [&] { return player.Sees(kTracks[0]); }));
  player.Look("music_menu");
  player.Tap("next");
  ASSERT_TRUE(Eventually(player, [&] { return player.Heard(kTracks[1]) == 1; }));
  player.Tap("پخش");
  ASSERT_TRUE(Eventually(player, [&] { return player.Sees("رادیو توورا"); }));
  EXPECT_TRUE(player.Sees("توقف"));
}

// Holds references into the open scene, so it must not be used after a restart or a change of
// scene.
struct MusicMenu {
  MusicPlayer& folder;
  OnlineMusicPlayer& radio;

  const std::string& RadioButton() const { return radio.playPauseButton->label->text; }
};

MusicMenu OpenMusic(Player& player) {
  player.OpenGarage();
  player.Tap("موسیقی");
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value. Both players
  // must exist by the next line, as what Find gives is dereferenced at once.
  EXPECT_TRUE(Eventually(player, [&] { return player.Sees(kTracks[0]); }));
  return {*Find<MusicPlayer>(), *Find<OnlineMusicPlayer>()};
}

TEST(MusicMenu, OnePlaysAtATimeAndEachStatusTellsTheTruth) {
  Player player;
  const MusicMenu music = OpenMusic(player);
  const std::string status = music.folder.statusText->text;
  player.Tap("پخش");
  ASSERT_TRUE(Eventually(player, [&] { return music.radio.isPlaying; }));
  EXPECT_EQ(music.folder.statusText->text, status) << "nothing was playing, so nothing was stopped";
  // Goes back and forth between the two players: each of the folder's buttons has to silence the
  // radio and reset its label, and the radio then has to stop the folder. A round ends with the
  // radio playing, which is where the next one begins.
  for (const char* button : {"next", "previous", "play"}) {
    player.Tap(button);
    ASSERT_TRUE(Eventually(player, [&] { return music.folder.audioSource->IsPlaying(); })) << button;
    EXPECT_FALSE(music.radio.audioSource->IsPlaying()) << button;
    EXPECT_EQ(music.RadioButton(), "پخش") << button;
    EXPECT_THAT(music.folder.statusText->text, testing::StartsWith("درحال پخش: ")) << button;
    player.Tap("پخش");
    ASSERT_TRUE(Eventually(player, [&] { return music.radio.isPlaying; })) << button;
    EXPECT_FALSE(music.folder.audioSource->IsPlaying()) << button;
    EXPECT_EQ(music.folder.statusText->text, "توقف شد") << button;
  }
}

TEST(MusicMenu, OnceTheListIsCheckedTheLineNoLongerSaysItIsBeingChecked) {
  Player player;
  OpenMusic(player);
  EXPECT_FALSE(player.Sees("درحال بررسی")) << "after the downloads";
  // The tracks stay on the device over the restart, so this pass takes the path without downloads.
  player.Restart();
  OpenMusic(player);
  EXPECT_FALSE(player.Sees("درحال بررسی")) << "with every track on the device";
}

TEST(MusicMenu, ASongThatPlaysToItsEndNoLongerSaysItPlays) {
  Player player;
  const MusicMenu music = OpenMusic(player);
  player.Tap("play");
  ASSERT_TRUE(Eventually(player, [&] { return music.folder.audioSource->IsPlaying(); }));
  EXPECT_EQ(music.folder.statusText->text, "درحال پخش: " + kTracks[0]);
  player.Wait(music.folder.audioSource->clip->Duration() + 1);
  EXPECT_FALSE(music.folder.audioSource->IsPlaying());
  EXPECT_EQ(music.folder.statusText->text, "توقف شد");

  // A stream that fails offers to try again, and one that arrives plays to its end.
  player.network->Fail("/radio/");
  player.Tap("پخش");
  ASSERT_TRUE(Eventually(player, [&] { return !music.radio.isLoading; }));
  EXPECT_EQ(music.RadioButton(), "پخش");
  player.network->ClearScripts();
  player.Tap("پخش");
  ASSERT_TRUE(Eventually(player, [&] { return music.radio.isPlaying; }));
  player.Wait(music.radio.audioSource->clip->Duration() + 1);
  EXPECT_FALSE(music.radio.isPlaying);
  EXPECT_EQ(music.RadioButton(), "پخش");
  // It plays again from the start, without a new download.
  player.Tap("پخش");
  EXPECT_TRUE(music.radio.audioSource->IsPlaying());
  EXPECT_EQ(music.RadioButton(), "توقف");
  EXPECT_EQ(player.network->Sent("/radio/").size(), 2U);
}

TEST(MusicMenu, ARadioStillLoadingGivesWayToTheFolder) {
  Player player;
  // Keeps the request open so that the reply can be given by hand once the folder plays.
  player.network->Hang("/radio/");
  const MusicMenu music = OpenMusic(player);
  player.Tap("پخش");
  EXPECT_EQ(music.RadioButton(), "در حال لود...");
  player.Tap("play");
  ASSERT_TRUE(Eventually(player, [&] { return music.folder.audioSource->IsPlaying(); }));
  // The radio's reply comes after all.
  HttpTransfer& late = *player.network->Sent("/radio/").back();
  const std::string bytes = *Files::Read(Files::ProgramPath("served/radio/tovra_radio.mp3"));
  late.ReceiveHead(200, {{"content-length", std::to_string(bytes.size())}});
  late.ReceiveData(bytes);
  late.Finish();
  ASSERT_TRUE(Eventually(player, [&] { return !music.radio.isLoading || music.radio.isPlaying; }));
  // A few more frames give a late start the time to show itself before it is ruled out.
  player.Frames(5);
  EXPECT_FALSE(music.radio.audioSource->IsPlaying());
  EXPECT_TRUE(music.folder.audioSource->IsPlaying());
  EXPECT_EQ(music.RadioButton(), "پخش");
  // Its button does what it says.
  player.Tap("پخش");
  EXPECT_EQ(music.RadioButton(), "در حال لود...");
}

}  // namespace
}  // namespace Tovra
