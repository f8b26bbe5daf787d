#include "shell/music_player.h"

#include <filesystem>

#include "platform/audio/sound_file.h"
#include "platform/core/json.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

constexpr const char* kConnect = "اینترنت را وصل کنید";
constexpr std::string_view kDownloading = "درحال دانلود: ";
constexpr const char* kStopped = "توقف شد";
constexpr const char* kDownloadFailed = "خطا در دانلود آهنگ";
// No track is larger: ten minutes of good MP3 is some twenty megabytes, and a server's mistake can neither fill the
// player's memory with the radio nor the disk with a track.
constexpr size_t kLargestTrack = 32 << 20;
constexpr const char* kDraftSuffix = ".download";

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename(); }

}  // namespace

TrackList TrackList::FromServer(std::string_view body) {
  const std::optional<Json> wrapped = Json::Parse("{\"tracks\":" + std::string(body) + "}");
  TrackList list;
  if (!wrapped || !(*wrapped)["tracks"].IsArray()) return list;
  for (const Json& entry : (*wrapped)["tracks"].Items()) list.tracks.push_back({entry["name"].AsString()});
  return list;
}

void MusicPlayer::OnStart() {
  if (!audioSource) audioSource = object->Get<AudioSource>();
  // A track that has played to its end is no longer playing.
  if (audioSource) audioSource->onFinished.Add(this, [this] { SetText(statusText, kStopped); });
  localPath = Files::DataPath("Music");
  Files::MakeFolder(localPath);
  if (playButton) playButton->onClick.Add(this, &MusicPlayer::PlayTrack);
  if (stopButton) stopButton->onClick.Add(this, &MusicPlayer::StopTrack);
  if (nextButton) nextButton->onClick.Add(this, &MusicPlayer::NextTrack);
  if (prevButton) prevButton->onClick.Add(this, &MusicPlayer::PrevTrack);
  Start(SyncPlaylist());
}

bool MusicPlayer::IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos && !Contains(name, "..");
}

Routine MusicPlayer::SyncPlaylist() {
  // What the line says while the list is checked, which is no longer true once it has been.
  const std::string checking = statusText ? statusText->text : "";
  bool online = true;
  trackPaths.clear();
  // A server that answers nothing, or drips the list, leaves the player with the tracks on the device.
  WebRequest probe = WebRequest::Head(serverPlaylistUrl);
  probe->stallTimeout = Network::kSlowDownloadSeconds;
  co_await probe.Finished();
  if (!probe->Succeeded()) {
    online = false;
    SetText(statusText, kConnect);
  }
  std::vector<std::string> serverNames;
  if (online) {
    WebRequest request = WebRequest::Download(serverPlaylistUrl);
    co_await request.Finished();
    if (request->Succeeded()) {
      for (const TrackInfo& track : TrackList::FromServer(request->Body()).tracks) serverNames.push_back(track.name);
    } else {
      online = false;
      SetText(statusText, kConnect);
    }
  }
  std::string failed;  // the first track that could not be fetched
  for (const std::string& name : serverNames) {
    if (!IsPlainFileName(name)) continue;
    const std::string path = localPath + '/' + name;
    if (Files::Exists(path) || !online) continue;
    SetText(statusText, std::string(kDownloading) + name);
    // Written under another name until it is whole, so that a track cut short is fetched again next time.
    const std::string draft = path + kDraftSuffix;
    Files::Remove(draft);
    WebRequest download = WebRequest::Download(serverMusicBase + Network::PercentEncode(name));
    download->downloadPath = draft;
    download->mostFileBytes = kLargestTrack;
    co_await download.Finished();
    if (!download->Succeeded() || !Files::Rename(draft, path)) {
      Files::Remove(draft);
      Log::Error("Failed to download " + name + ": " + download->Error());
      if (failed.empty()) failed = name;
    }
  }
  // The list is checked and the downloads are over; their line would otherwise stay on screen. A track that did not
  // come is named until the next start tries it again.
  if (!failed.empty()) {
    SetText(statusText, Format("{0}: {1}", kDownloadFailed, failed));
  } else if (statusText &&
             (statusText->text.starts_with(kDownloading) || (!checking.empty() && statusText->text == checking))) {
    SetText(statusText, "");
  }
  for (const std::string& name : Files::List(localPath, ".mp3")) trackPaths.push_back(localPath + '/' + name);
  // With no track at all, the one that failed to come is still the news.
  if (trackPaths.empty() && failed.empty()) co_return SetText(statusText, "هیچ آهنگی موجود نیست");
  if (trackPaths.empty()) co_return;
  currentTrack = 0;
  co_await LoadTrack(trackPaths.front(), false);
}

Routine MusicPlayer::LoadTrack(std::string path, bool plays) {
  if (plays) SetText(statusText, "درحال پخش: " + FileName(path));
  const SoundLoad load = SoundLoad::FromFile(path);
  while (!load.IsDone()) co_await NextFrame();
  if (!load.Clip() || !audioSource) {
    Log::Error("Failed to load track: " + load.Error());
    co_return SetText(statusText, plays ? "خطا در پخش آهنگ" : "خطا در لود آهنگ");
  }
  // A track that the player started meanwhile is not replaced by the first one.
  if (!plays && audioSource->clip) co_return;
  audioSource->Stop();
  audioSource->clip = load.Clip();
  if (plays) audioSource->Play();
  SetText(trackNameText, FileName(path));
}

void MusicPlayer::PlayTrack() {
  if (trackPaths.empty()) return;
  const std::string& path = trackPaths[size_t(currentTrack)];
  if (audioSource && audioSource->clip && audioSource->clip->name == FileName(path)) {
    audioSource->Play();
    return SetText(statusText, "درحال پخش: " + FileName(path));
  }
  loading.Stop();
  loading = Start(LoadTrack(path, true));
}

void MusicPlayer::StopTrack() {
  loading.Stop();
  if (audioSource) audioSource->Stop();
  SetText(statusText, kStopped);
}

void MusicPlayer::NextTrack() {
  if (trackPaths.empty()) return;
  currentTrack = (currentTrack + 1) % int(trackPaths.size());
  PlayTrack();
}

void MusicPlayer::PrevTrack() {
  if (trackPaths.empty()) return;
  const int count = int(trackPaths.size());
  currentTrack = (count + currentTrack - 1) % count;
  PlayTrack();
}

void OnlineMusicPlayer::OnStart() {
  if (!audioSource) audioSource = object->Get<AudioSource>();
  if (!audioSource) return Log::Error("OnlineMusicPlayer: no audio source is set or found on " + object->name);
  // The song has played to its end: the button offers to play it again.
  audioSource->onFinished.Add(this, [this] {
    if (isPlaying) StopMusic();
  });
  SetText(musicNameText, "");
  if (playPauseButton) {
    Rewire(playPauseButton, this, &OnlineMusicPlayer::OnPlayPauseClicked);
    SetLabel("پخش");
  }
}

void OnlineMusicPlayer::SetLabel(const std::string& text) {
  if (!playPauseButton) return;
  Label* label = playPauseButton->label ? playPauseButton->label.Get()
                                        : playPauseButton->object->GetInChildren<Label>(Search::All);
  SetText(label, text);
}

void OnlineMusicPlayer::OnPlayPauseClicked() {
  if (isLoading) return Log::Info("در حال لود آهنگ از اینترنت هستیم، کمی صبر کن...");
  if (isPlaying) return StopMusic();
  if (!audioSource || !audioSource->clip) {
    download = Start(Download());
    return;
  }
  PlayMusic();
}

Routine OnlineMusicPlayer::Download() {
  if (musicUrl.empty()) co_return Log::Error("OnlineMusicPlayer: لینک آهنگ (musicUrl) خالی است!");
  isLoading = true;
  SetLabel("در حال لود...");
  WebRequest request = WebRequest::Download(musicUrl);
  request->mostBytes = kLargestTrack;
  co_await request.Finished();
  std::string error = request->Error();
  if (request->Succeeded()) {
    const SoundLoad load = SoundLoad::FromBytes(FileName(musicUrl), request->Body());
    while (!load.IsDone()) co_await NextFrame();
    if (load.Clip() && audioSource) {
      audioSource->clip = load.Clip();
      isLoading = false;
      co_return PlayMusic();
    }
    error = load.Error();
  }
  Log::Error("خطا در دانلود آهنگ: " + error);
  // The button offers to try again.
  SetText(musicNameText, kDownloadFailed);
  SetLabel("پخش");
  isLoading = false;
}

void OnlineMusicPlayer::PlayMusic() {
  if (!audioSource || !audioSource->clip) return Log::Warning("OnlineMusicPlayer: کلیپی برای پخش وجود ندارد!");
  audioSource->Play();
  isPlaying = true;
  SetText(musicNameText, musicName);
  SetLabel("توقف");
}

void OnlineMusicPlayer::StopMusic() {
  download.Stop();
  isLoading = false;
  if (audioSource) audioSource->Stop();
  isPlaying = false;
  SetLabel("پخش");
}

}  // namespace Tovra
