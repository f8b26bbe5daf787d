/*
 * Decodes sound bytes with libsndfile into 16-bit samples, writes MP3 files, and runs decoding on
 * background threads. DecodeSound reads from memory through a set of callbacks over MemoryFile. A
 * SoundLoad shares its State with the thread that fills it: the thread writes the clip or the
 * error and sets `done` last, and the frame side reads neither before it sees `done`. Decoders
 * keeps the threads so that each gets joined.
 */
#include "platform/audio/sound_file.h"

#include <sndfile.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/quality.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

constexpr int64_t kLongestSound = 20 * 60;  // seconds; a longer file is refused rather than filling the memory

// Refers to the bytes without copying, so they must outlive the decoder that reads them.
struct MemoryFile {
  const std::string& bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* data) { return sf_count_t(static_cast<MemoryFile*>(data)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  auto& file = *static_cast<MemoryFile*>(data);
  const sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? Length(data) : 0;
  // Positions outside the data are pulled back to its ends, so ReadBytes never starts beyond them.
  file.at = std::clamp<sf_count_t>(base + offset, 0, Length(data));
  return file.at;
}

sf_count_t ReadBytes(void* destination, sf_count_t count, void* data) {
  auto& file = *static_cast<MemoryFile*>(data);
  // At the end this gives 0, which tells the decoder that there is no more.
  const sf_count_t read = std::clamp<sf_count_t>(Length(data) - file.at, 0, count);
  std::memcpy(destination, file.bytes.data() + file.at, size_t(read));
  file.at += read;
  return read;
}

sf_count_t Tell(void* data) { return static_cast<MemoryFile*>(data)->at; }

// Background work yields to the frames as much as the quality settings ask.
void LowerThisThread(LoadingPriority priority) {
  constexpr int kNiceness[] = {15, 10, 0, 0};  // raising a thread above normal needs a privilege
  // Linux keeps niceness per thread, so passing the thread's own id leaves the main thread as it
  // was. The table is indexed by the priority's value and needs an entry for each.
  setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kNiceness[int(priority)]);
}

}  // namespace

AudioClip DecodeSound(std::string name, const std::string& bytes, std::string* error) {
  const auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return AudioClip();
  };
  MemoryFile file{bytes};
  // The null entry is the write callback, which a sound opened for reading doesn't need.
  SF_VIRTUAL_IO io{Length, Seek, ReadBytes, nullptr, Tell};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sound) return fail(sf_strerror(nullptr));
  // Closes the decoder on every return below, and before `file`, which it reads through, goes out
  // of scope.
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> closer(sound, sf_close);
  if (info.channels < 1 || info.channels > 2 || info.samplerate < 8000 || info.samplerate > 192000) {
    return fail("Unsupported channels or sample rate");
  }
  // Counted in frames: at 44100 Hz the limit is 52,920,000. This turns away a file by its stated
  // length before anything is decoded; the loop below checks what really arrives.
  if (info.frames > kLongestSound * info.samplerate) return fail("The sound is too long");
  auto data = std::make_shared<SoundData>();
  data->name = std::move(name);
  data->sampleRate = info.samplerate;
  data->channels = info.channels;
  // Some decoders do not know the length before they have read it all.
  std::vector<short> chunk(size_t(4096 * info.channels));
  for (sf_count_t read; (read = sf_readf_short(sound, chunk.data(), 4096)) > 0;) {
    // A read may fill only part of the chunk, so just the frames it returned are copied. One
    // stereo frame is two samples.
    data->samples.insert(data->samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
    if (sf_count_t(data->samples.size()) > kLongestSound * info.samplerate * info.channels) {
      return fail("The sound is too long");
    }
  }
  if (data->samples.empty()) return fail("The file holds no sound");
  return data;
}

bool WriteMp3(const std::string& path, const SoundData& sound) {
  SF_INFO info{
      .samplerate = sound.sampleRate, .channels = sound.channels, .format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  double quality = 0.6;  // of variable bit rate, 0 the best
  // Set before the first samples are written, as the encoder takes its settings when it starts.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  const sf_count_t frames = sf_count_t(sound.samples.size()) / sound.channels;
  const bool written = sf_writef_short(file, sound.samples.data(), frames) == frames;
  // Closing comes first in the condition so that it happens even after a short write. It also
  // finishes the file, so its failure counts as a failed write.
  return sf_close(file) == 0 && written;
}

namespace {

// The threads that decode, each with the state it fills. A finished one is joined as the next starts, and the rest
// as the program ends, so that none is still running while the process exits.
class Decoders {
 public:
  template <class Work>
  void Start(std::shared_ptr<const std::atomic<bool>> done, Work work) {
    const std::lock_guard guard(lock);
    std::erase_if(running, [](Running& decoder) {
      // The flag is the last thing the work sets, so a join after it waits only for the thread to
      // wind up. Threads still decoding are left alone, and starting a new one doesn't wait for
      // them.
      if (!decoder.done->load(std::memory_order_acquire)) return false;
      decoder.thread.join();
      return true;
    });
    running.push_back({std::move(done), std::thread(std::move(work))});
  }

  ~Decoders() {
    // Waits for unfinished decoding too; destroying a thread that was not joined would end the
    // program through std::terminate.
    for (Running& decoder : running) decoder.thread.join();
  }

 private:
  struct Running {
    std::shared_ptr<const std::atomic<bool>> done;
    std::thread thread;
  };
  std::mutex lock;
  std::vector<Running> running;
};

Decoders& TheDecoders() {
  static Decoders decoders;
  return decoders;
}

}  // namespace

SoundLoad SoundLoad::FromFile(const std::string& path) {
  SoundLoad load;
  // This pointer aims at the flag but shares ownership of the whole State, so the flag stays valid
  // after the SoundLoad is dropped. The priority is read here, on the calling thread, and handed
  // over as a value.
  TheDecoders().Start(std::shared_ptr<const std::atomic<bool>>(load.state, &load.state->done),
                      [state = load.state, path, priority = Quality().backgroundLoadingPriority] {
                        LowerThisThread(priority);
                        const std::optional<std::string> bytes = Files::Read(path);
                        if (bytes) {
                          state->clip =
                              DecodeSound(std::string(std::filesystem::path(path).filename()), *bytes, &state->error);
                        } else {
                          state->error = "Cannot read " + path;
                        }
                        // The release pairs with the acquire in IsDone: whoever sees true also
                        // sees the finished clip and error. Nothing may be written to the state
                        // after it.
                        state->done.store(true, std::memory_order_release);
                      });
  return load;
}

SoundLoad SoundLoad::FromBytes(std::string name, std::string bytes) {
  SoundLoad load;
  TheDecoders().Start(std::shared_ptr<const std::atomic<bool>>(load.state, &load.state->done),
                      [state = load.state, name = std::move(name), bytes = std::move(bytes),
                       priority = Quality().backgroundLoadingPriority]() mutable {
                        LowerThisThread(priority);
                        state->clip = DecodeSound(std::move(name), bytes, &state->error);
                        state->done.store(true, std::memory_order_release);
                      });
  return load;
}

const std::string& SoundLoad::Error() const {
  // Static because a reference is returned. Until the work is done the thread may be writing the
  // real error, so that must not be read yet.
  static const std::string kNotYet = "Not done";
  return IsDone() ? state->error : kNotYet;
}

}  // namespace Tovra
