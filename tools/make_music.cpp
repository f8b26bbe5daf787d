// Composes the music that the server offers, and writes it as MP3 with its playlist.
//
//   tovra-make-music FOLDER      writes FOLDER/music/*.mp3, FOLDER/radio/*.mp3 and the district's sound
#include <filesystem>
#include <iostream>

#include "platform/audio/sound_file.h"
#include "platform/audio/waves.h"

namespace {

using namespace Tovra;

struct Piece {
  std::string name;
  float beatsPerMinute;
  int key;                               // semitones above A 440
  std::vector<std::vector<int>> chords;  // semitones above the key, one chord a bar
  std::vector<int> arpeggio;             // indices into the chord, one an eighth
  float bars;
};

float Hertz(int semitones) { return 440 * std::exp2(float(semitones) / 12); }

// A soft electric-piano voice: a sine with a little of its octave, plucked.
float Keys(float hertz, float since, float decay) {
  if (since < 0) return 0;
  return (Sine(hertz, since) + 0.25F * Sine(2 * hertz, since) + 0.08F * Sine(3 * hertz, since)) * Pluck(since, decay);
}

AudioClip Compose(const Piece& piece) {
  const float beat = 60 / piece.beatsPerMinute, bar = 4 * beat, eighth = beat / 2;
  const float seconds = piece.bars * bar + 1.5F;
  return Synthesize(piece.name, seconds, [&piece, beat, bar, eighth, seconds](float t) {
    const int barIndex = std::min(int(t / bar), int(piece.bars) - 1);
    const std::vector<int>& chord = piece.chords[size_t(barIndex) % piece.chords.size()];
    const float inBar = t - float(barIndex) * bar;
    float level = 0;
    // A warm pad holds the chord.
    for (const int note : chord) level += 0.05F * Sine(Hertz(piece.key + note - 12), t) * (0.8F + 0.2F * Sine(0.5F, t));
    // The arpeggio, and the note before it ringing on.
    for (int back = 0; back < 2; ++back) {
      const int step = int(inBar / eighth) - back;
      if (step < 0) continue;
      const int note = chord[size_t(piece.arpeggio[size_t(step) % piece.arpeggio.size()]) % chord.size()];
      level += 0.22F * Keys(Hertz(piece.key + note + 12), inBar - float(step) * eighth, 3.5F);
    }
    // A round bass on beats one and three.
    const float sinceBass = std::fmod(inBar, 2 * beat);
    level += 0.3F * Sine(Hertz(piece.key + chord[0] - 24), t) * Pluck(sinceBass, 2.2F);
    // A soft tick keeps time.
    const float sinceTick = std::fmod(t, eighth);
    level += 0.02F * Sine(6000, t) * Pluck(sinceTick, 60);
    // In and out gently.
    const float fade = std::min({1.F, t / 1.5F, (seconds - t) / 2.5F});
    return std::tanh(level * 1.3F) * 0.8F * std::max(fade, 0.F);
  });
}

// The district's sound: a distant hum of traffic, wind that rises and falls, and now and then a bird.
AudioClip Ambience(float seconds) {
  return Synthesize("district ambience", seconds, [hum = Noise(0.02F), wind = Noise(0.15F), seconds](float t) mutable {
    const float gust = 0.5F + 0.5F * Sine(0.07F, t) * Sine(0.031F, t + 3);
    float level = 0.5F * hum() + 0.18F * gust * wind();
    const float sinceBird = std::fmod(t + 1.3F, 5.3F), chirp = std::fmod(sinceBird, 0.16F);
    if (sinceBird < 0.5F) level += 0.06F * Sine(3200 + 1800 * chirp / 0.16F, t) * Pluck(chirp, 30);
    // The ends meet, so that it loops without a click.
    const float edge = std::min({1.F, t / 0.5F, (seconds - t) / 0.5F});
    return std::tanh(level * 2) * 0.7F * std::max(edge, 0.F);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tovra-make-music FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder / "music");
  std::filesystem::create_directories(folder / "radio");
  std::filesystem::create_directories(folder / "content" / "CityScene");
  const std::vector<int> up = {0, 1, 2, 3, 2, 1, 2, 3}, wave = {0, 2, 1, 3, 2, 1, 3, 2};
  const std::vector<Piece> playlist = {
      {"sunset_drive.mp3", 92, 3, {{0, 4, 7, 11}, {9, 12, 16, 19}, {5, 9, 12, 16}, {7, 11, 14, 17}}, up, 8},
      {"night_boulevard.mp3", 80, -2, {{0, 3, 7, 10}, {5, 8, 12, 15}, {-4, 0, 3, 7}, {-2, 2, 5, 9}}, wave, 7},
      {"morning_ride.mp3", 108, 0, {{0, 4, 7, 12}, {7, 11, 14, 19}, {9, 12, 16, 21}, {5, 9, 12, 17}}, up, 10},
  };
  for (const Piece& piece : playlist) {
    if (!WriteMp3(folder / "music" / piece.name, *Compose(piece))) {
      std::cerr << "tovra-make-music: cannot write " << piece.name << '\n';
      return 1;
    }
  }
  const Piece radio{"tovra_radio.mp3", 96, 5, {{0, 4, 7, 9}, {-3, 0, 4, 7}, {2, 5, 9, 12}, {-5, -1, 2, 5}}, wave, 9};
  if (!WriteMp3(folder / "radio" / radio.name, *Compose(radio)) ||
      !WriteMp3(folder / "content" / "CityScene" / "district_ambience.mp3", *Ambience(40))) {
    std::cerr << "tovra-make-music: cannot write the radio track or the district's sound\n";
    return 1;
  }
  return 0;
}
