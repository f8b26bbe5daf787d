// The garage's music: keeps a folder of MP3 files in step with the server's playlist and plays them in turn.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/net/web_request.h"
#include "platform/ui/button.h"

namespace Tovra {

struct TrackInfo {
  std::string name;
};

struct TrackList {
  std::vector<TrackInfo> tracks;

  // Reads the server's array of tracks; any other text is an empty list.
  static TrackList FromServer(std::string_view body);
};

class MusicPlayer : public Component {
 public:
  Ref<Button> playButton, stopButton, nextButton, prevButton;
  Ref<Label> trackNameText, statusText;
  Ref<AudioSource> audioSource;
  std::vector<std::string> trackPaths;
  int currentTrack = 0;
  std::string serverPlaylistUrl = Network::Url("/music/playlist.json");
  std::string serverMusicBase = Network::Url("/music/");
  std::string localPath;

  void PlayTrack();
  // Also ends a track that is still being loaded to play.
  void StopTrack();
  void NextTrack();
  void PrevTrack();
  // Playing, or loading a track to play.
  bool Plays() const { return (audioSource && audioSource->IsPlaying()) || loading; }

  void OnStart() override;

 private:
  Routine SyncPlaylist();
  Routine LoadTrack(std::string path, bool plays);
  static bool IsPlainFileName(const std::string& name);

  RoutineHandle loading;
};

// One play and stop button for a single MP3 address, which is fetched once and then kept in memory.
class OnlineMusicPlayer : public Component {
 public:
  Ref<AudioSource> audioSource;
  Ref<Label> musicNameText;
  Ref<Button> playPauseButton;
  std::string musicUrl = "https://music.example.org/sample.mp3";
  std::string musicName = "اسم آهنگ تست";
  bool isPlaying = false;
  bool isLoading = false;

  void OnPlayPauseClicked();
  void PlayMusic();
  // Also gives up a download that is still on its way, which would otherwise start playing when it arrives.
  void StopMusic();

  void OnStart() override;

 private:
  Routine Download();
  void SetLabel(const std::string& text);

  RoutineHandle download;
};

}  // namespace Tovra
