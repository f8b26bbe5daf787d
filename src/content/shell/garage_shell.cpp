#include "content/shell/garage_shell.h"

#include "content/city/district_scene.h"
#include "content/shell/settings_screen.h"
#include "platform/net/remote_content.h"
#include "platform/net/web_request.h"
#include "platform/storage/prefs.h"
#include "shell/first_time_checker.h"
#include "shell/game_links.h"
#include "shell/music_player.h"
#include "shell/random_activator.h"
#include "shell/remote_scene_downloader.h"
#include "shell/toast_manager.h"
#include "shell/update_popup_panel.h"

namespace Tovra {
namespace {

using namespace Theme;

void AddMusic(const GarageScreen& garage) {
  const Kit::Sheet menu = garage.AddMenu("music", "موسیقی", 620);
  Object& object = NewObject("Music");
  auto& player = object.Add<MusicPlayer>();
  player.audioSource = object.Add<AudioSource>();
  player.audioSource->volume = 0.7F;

  Panel& card = Kit::Tile(menu.body).Arrange(Flow::Column).AlignItems(Align::Stretch);
  Kit::Note(card, "آهنگ\u200cهای توورا");
  player.trackNameText = Kit::Text(card, "—").Bold().SingleLine();
  player.statusText = Kit::Note(card, "درحال بررسی فهرست آهنگ\u200cها...");
  // Playback runs left to right in every language.
  Panel& controls = Kit::RowLeftToRight(card).Justify(Align::Center);
  player.prevButton = Kit::IconButton(controls, "previous");
  player.playButton = Kit::IconButton(controls, "play").Paint(kAccent);
  player.stopButton = Kit::IconButton(controls, "stop");
  player.nextButton = Kit::IconButton(controls, "next");

  auto& radio = object.AddChild("Radio").Add<OnlineMusicPlayer>();
  radio.audioSource = radio.object->Add<AudioSource>();
  radio.audioSource->volume = 0.7F;
  radio.musicUrl = Network::Url("/radio/tovra_radio.mp3");
  radio.musicName = "رادیو توورا";
  Panel& line = Kit::Tile(menu.body);
  Panel& texts = Kit::Column(line).Gap(0).FillWidth();
  Kit::Text(texts, "پخش آنلاین").Bold();
  radio.musicNameText = Kit::Note(texts);
  radio.playPauseButton = Kit::TextButton(line, "پخش").AtLeast(140, kTouch);
  // One of the two plays at a time: whichever the player starts stops the other, and one that is silent keeps its
  // status line. These are the scene's own handlers, so they hear a tap before the players do.
  for (Button* button : {player.prevButton.Get(), player.playButton.Get(), player.nextButton.Get()}) {
    button->OnClick([&player, &radio] {
      if (!player.trackPaths.empty() && (radio.isPlaying || radio.isLoading)) radio.StopMusic();
    });
  }
  radio.playPauseButton->OnClick([&player, &radio] {
    if (!radio.isPlaying && !radio.isLoading && player.Plays()) player.StopTrack();
  });
}

}  // namespace

void AddSettingsAndMusic(const GarageScreen& garage) {
  AddSettingsButton(garage.tools);
  AddMusic(garage);
}

// The district's tile fetches the district when it is not on the device yet; once it has come, the tile opens it, as
// long as the drive menu still shows the tile.
class OpenOnceFetched : public Component {
 public:
  Ref<RemoteSceneDownloader> downloader;
  Ref<Object> tile;

  void Fetch() {
    if (!downloader) return;
    downloader->DownloadBtn();
    waiting.Stop();
    waiting = Start(OpenWhenFetched());
  }

 private:
  Routine OpenWhenFetched() {
    while (downloader && Prefs::GetInt(downloader->downloadedPrefKey) != 1) co_await NextFrame();
    if (downloader && tile && tile->IsShown()) downloader->LoadCity();
  }

  RoutineHandle waiting;
};

void AddDistrictDestination(const GarageScreen& garage) {
  auto& downloader = NewObject("RemoteSceneDownloader").Add<RemoteSceneDownloader>();
  downloader.sceneAddress = kDistrictAddress;
  Panel& card = Kit::Tile(garage.driveOptions).Arrange(Flow::Column).AlignItems(Align::Stretch).Hidden();
  downloader.downloadPanel = card.object;
  // A failed download offers to try again beside the line that says so.
  Panel& head = Kit::Row(card);
  downloader.sizeText = Kit::Text(head).FillWidth();
  Button& retry = Kit::TextButton(head, "خطا! برای تلاش مجدد کلیک کنید", "reset");
  retry.object->SetActive(false);
  downloader.retryButton = retry;
  Panel& progress = Kit::Row(card);
  downloader.progressSlider = Kit::Bar(progress);
  downloader.progressPercentText = Kit::Text(progress, "0%").Bold().Width(64);

  // Without a connection the district's size cannot be asked, so the player is told why nothing comes.
  const auto offer = [&downloader] {
    if (!Network::IsReachable()) return ToastManager::ShowToast("اینترنت خود را فعال کنید");
    downloader.DownloadBtn();
  };
  retry.OnClick([&downloader] {
    if (!Network::IsReachable()) return ToastManager::ShowToast("اینترنت خود را فعال کنید");
    downloader.OnRetryClicked();
  });
  Button& tile = garage.AddDestination("download", "بازارچه", "محله\u200cای کوچک که از سرور دانلود می\u200cشود");
  auto& opener = downloader.object->Add<OpenOnceFetched>();
  opener.downloader = downloader;
  opener.tile = tile.object;
  // Once fetched, the tile opens the district, and the delivery fetches again whatever the cache has lost since.
  tile.OnClick([&downloader, &opener] {
    if (RemoteContent::IsCached(downloader.sceneAddress) || Prefs::GetInt(downloader.downloadedPrefKey) == 1)
      return downloader.LoadCity();
    if (!Network::IsReachable()) return ToastManager::ShowToast("اینترنت خود را فعال کنید");
    opener.Fetch();
  });
  Panel& line = Kit::Row(garage.driveOptions);
  Kit::Note(line, "بازارچه را از قبل دانلود کن تا سریع\u200cتر باز شود.").FillWidth();
  Kit::TextButton(line, "دانلود", "download").OnClick(offer);
}

void AddStartPrompts(const GarageScreen& garage) {
  Object& object = NewObject("StartPrompts");
  // The developer's shortcuts, which put themselves away in the game.
  Panel& shortcuts = Kit::Row(garage.bottom).Named("TestHelper");
  auto& helper = shortcuts.object->Add<TestHelper>();
  helper.addCoinsButton = Kit::IconButton(shortcuts, "coin").object;
  helper.addDiamondsButton = Kit::IconButton(shortcuts, "diamond").object;
  helper.addGreenCoinsButton = Kit::IconButton(shortcuts, "green_coin").object;

  const Kit::Sheet welcome = Kit::Message(garage.prompts, "به توورا خوش آمدی!",
                                          "ماشینت را در گاراژ انتخاب کن، با دکمه «رانندگی» به شهر برو و با دریفت "
                                          "سکه و امتیاز جمع کن.");
  garage.prompts.Rank(welcome.root, PromptRank::FirstRun);
  object.Add<FirstTimeChecker>().firstTimePanel = welcome.root.object;

  auto& prompts = object.Add<RandomActivator>();
  prompts.socialUrl = GameLinks::kInstagram;
  prompts.rateUrl = GameLinks::kCafeBazaar;
  const Kit::Sheet follow = Kit::Dialog(garage.prompts, "توورا را دنبال کن", 520);
  Kit::Text(follow.body, "از تازه\u200cترین ماشین\u200cها و مسابقه\u200cها زودتر از همه باخبر شو.");
  Kit::PrimaryButton(follow.body, "دنبال کردن", "link").OnClick([&prompts] { prompts.OpenSocialPage(); });
  follow.close.OnClick([&prompts] { prompts.CloseSocialPanel(); });
  garage.prompts.Rank(follow.root, PromptRank::Follow);
  garage.prompts.AskTheSame(follow.root, kAsksToFollow);
  prompts.socialPanel = follow.root.object;
  const Kit::Sheet rate = Kit::Dialog(garage.prompts, "از توورا راضی هستی؟", 520);
  Kit::Text(rate.body, "با امتیاز دادن به بازی کمک کن تا بهتر شود.");
  Kit::PrimaryButton(rate.body, "امتیاز دادن", "star").OnClick([&prompts] { prompts.OpenRatePage(); });
  rate.close.OnClick([&prompts] { prompts.CloseRatePanel(); });
  garage.prompts.Rank(rate.root, PromptRank::Rate);
  prompts.ratePanel = rate.root.object;

  const Kit::Sheet news = Kit::Dialog(garage.prompts, "تازه\u200cهای این نسخه", 560);
  garage.prompts.Rank(news.root, PromptRank::Update);
  for (const char* line : {"• تنظیمات تازه برای کیفیت تصویر، نرخ فریم و صدا", "• پخش موسیقی در گاراژ",
                           "• محله «بازارچه» برای دانلود از سرور"}) {
    Kit::Text(news.body, line);
  }
  auto& links = object.Add<OpenURL>();
  Kit::TextButton(news.body, "دیدن در کافه\u200cبازار", "market").OnClick([&links] {
    links.OpenURL_(GameLinks::kCafeBazaar);
  });
  auto& update = object.Add<UpdatePopupPanel>();
  // An installation that has not started before has nothing new to hear of: its first start has read the news.
  if (!Prefs::Has(FirstTimeChecker::kKey)) {
    Prefs::SetInt(update.updateVersionKey, 1);
    Prefs::Save();
  }
  update.updatePanel = news.root.object;
  update.closeButton = news.close;
  update.confirmButton = Kit::PrimaryButton(news.body, "فهمیدم");
}

}  // namespace Tovra
