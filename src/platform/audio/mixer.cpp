/*
 * Keeps a list of voices, one for each sound in progress, and mirrors them to OpenAL when a
 * context could be opened. Play adds a voice, and Update ends those that have run out, advances
 * the clocks of the rest and copies their settings to the device. Whether a sound is over is
 * judged by that clock and not by the device, so timing and onFinished work without one too.
 * Buffers are shared between voices of the same clip and go once the clip itself is gone.
 */
#include "platform/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr int kLoopbackRate = 22050;
// The device starts a little after the frame that asked; a voice is kept this much longer so its tail is heard.
constexpr float kDeviceLag = 0.1F;

// The device's space is right-handed.
Vec3 ToDevice(Vec3 v) { return {v.x, v.y, -v.z}; }

}  // namespace

void Mixer::Open(SoundOutput output) {
  if (output == SoundOutput::None) return;
  const bool loopback = output == SoundOutput::Loopback;
  // A loopback device has no format of its own, so the context must be told one; it has to match
  // the mono 16-bit samples that Record asks for.
  const ALCint format[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
  device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (device) context = alcCreateContext(static_cast<ALCdevice*>(device), loopback ? format : nullptr);
  if (!context) return Log::Warning("There is no sound device; the game plays silently.");
  alcMakeContextCurrent(static_cast<ALCcontext*>(context));
}

Mixer::~Mixer() {
  // The order matters: OpenAL won't delete a buffer that a source still uses, and both need the
  // context that is destroyed after them.
  EndVoices([](const Voice&) { return true; });
  for (const auto& [sound, buffer] : buffers) alDeleteBuffers(1, &buffer.handle);
  if (context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
  }
  if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
}

unsigned Mixer::BufferOf(const AudioClip& clip) {
  // Buffers are found by the clip's address, which a new clip may reuse after an old one is freed.
  // Clearing dead entries first keeps the new clip from getting the old one's sound.
  ReleaseUnusedBuffers();
  const auto [entry, isNew] = buffers.try_emplace(clip.get(), Buffer{clip, 0});
  if (isNew) {
    alGenBuffers(1, &entry->second.handle);
    alBufferData(entry->second.handle, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples.data(), ALsizei(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
  }
  return entry->second.handle;
}

void Mixer::ReleaseUnusedBuffers() {
  std::erase_if(buffers, [](const auto& entry) {
    // A playing voice owns its clip, so a buffer in use never counts as expired here.
    if (entry.second.clip.expired()) alDeleteBuffers(1, &entry.second.handle);
    return entry.second.clip.expired();
  });
}

void Mixer::Play(AudioSource& source, const AudioClip& clip, float loudness, Role role) {
  Voice& voice = voices.emplace_back(Voice{source, clip, loudness, role});
  if (context) alGenSources(1, &voice.handle);
  if (voice.handle) {
    alSourcei(voice.handle, AL_BUFFER, ALint(BufferOf(clip)));
    Sync(voice);
    alSourcePlay(voice.handle);
  }
  // Raised last, because a listener may start another sound, and growing `voices` would invalidate
  // the `voice` reference used above.
  Audio::OnPlayed(*clip);
}

void Mixer::EndVoices(const std::function<bool(const Voice&)>& shouldEnd) {
  std::erase_if(voices, [&](const Voice& voice) {
    if (!shouldEnd(voice)) return false;
    if (voice.handle) alDeleteSources(1, &voice.handle);
    return true;
  });
}

void Mixer::Stop(const AudioSource& source, Role role) {
  EndVoices([&](const Voice& voice) { return voice.source == &source && voice.role == role; });
}

bool Mixer::IsPlaying(const AudioSource& source) const {
  return std::ranges::any_of(voices, [&](const Voice& voice) {
    // This turns false at the clip's end, before the voice is removed: a 2-second clip stops
    // counting as playing at 2.0, but its voice is kept until the clock has passed 2.1.
    return voice.source == &source && voice.role == Role::Main &&
           (voice.Loops() || voice.played < voice.clip->Duration());
  });
}

void Mixer::Sync(const Voice& voice) {
  const AudioSource& source = *voice.source;
  // A sound that is not spatial is placed at zero relative to the listener, so it does not fade
  // with distance.
  const Vec3 place = source.spatial ? ToDevice(source.object->Position()) : kZero;
  alSourcef(voice.handle, AL_GAIN, Clamp(source.volume * voice.loudness, 0, 1));
  alSourcef(voice.handle, AL_PITCH, Clamp(source.pitch, 0.05F, 8));
  alSourcei(voice.handle, AL_LOOPING, voice.Loops());
  alSourcei(voice.handle, AL_SOURCE_RELATIVE, !source.spatial);
  alSourcef(voice.handle, AL_REFERENCE_DISTANCE, source.fullVolumeRange);
  alSourcefv(voice.handle, AL_POSITION, &place.x);
}

void Mixer::Update(const Object* listener) {
  std::vector<Ref<AudioSource>> finished;
  EndVoices([&finished](const Voice& voice) {
    // Must come first, since Loops reads through the source. It also lets the loop below use
    // `voice.source` unchecked.
    if (!voice.source) return true;
    const bool ended = !voice.Loops() && voice.played > voice.clip->Duration() + kDeviceLag;
    if (ended && voice.role == Role::Main) finished.push_back(voice.source);
    return ended;
  });
  for (Voice& voice : voices) {
    voice.played += Time::RealDelta() * voice.source->pitch;
    if (voice.handle) Sync(voice);
  }
  // Told once the voices are settled, so that a listener may start the next clip at once.
  for (const Ref<AudioSource>& source : finished) {
    // Checked again because an earlier listener may have destroyed this source.
    if (source) source->onFinished();
  }
  if (!context) return;
  // Decibels become a factor: -20 gives 0.1, so with a listener volume of 0.5 the gain is 0.05.
  alListenerf(AL_GAIN, Clamp01(listenerVolume) * std::pow(10.F, Clamp(masterDecibels, -80, 0) / 20));
  if (!listener) return;
  const Vec3 place = ToDevice(listener->Position());
  // OpenAL takes the orientation as six floats in a row, forward and then up.
  const Vec3 facing[] = {ToDevice(listener->Forward()), ToDevice(listener->Up())};
  alListenerfv(AL_POSITION, &place.x);
  alListenerfv(AL_ORIENTATION, &facing[0].x);
}

bool Mixer::SetFloat(const std::string& name, float decibels) {
  if (name != "MasterVolume" || !std::isfinite(decibels)) return false;
  masterDecibels = decibels;
  return true;
}

std::optional<float> Mixer::GetFloat(const std::string& name) const {
  return name == "MasterVolume" ? std::optional(masterDecibels) : std::nullopt;
}

std::vector<int16_t> Mixer::Record(float seconds) {
  std::vector<int16_t> samples(size_t(seconds * kLoopbackRate));
  // Needs the loopback device from Open. With one channel, frames and samples are the same number,
  // so half a second is 11025 of each.
  alcRenderSamplesSOFT(static_cast<ALCdevice*>(device), samples.data(), ALCsizei(samples.size()));
  return samples;
}

}  // namespace Tovra
