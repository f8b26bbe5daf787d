#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "support/player.h"

namespace Tovra {
namespace {

TEST(Prefs, ValuesSurviveARestartWithTheirTypes) {
  Player player;
  Prefs::SetInt("Coins", 1234);
  Prefs::SetFloat("Volume", 0.25F);
  Prefs::SetString("player_name", "علی");
  Prefs::SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(Prefs::Save());
  player.Restart();
  EXPECT_EQ(Prefs::GetInt("Coins"), 1234);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.25F);
  EXPECT_EQ(Prefs::GetString("player_name"), "علی");
  EXPECT_EQ(Prefs::GetInt("player_name", 7), 7) << "a key of another type reads as the fallback";
  EXPECT_FALSE(std::isnan(Prefs::GetFloat("Broken")));
}

TEST(Prefs, ADamagedFileIsSetAsideAndTheGameStartsAfresh) {
  const TempFolder folder;
  ASSERT_TRUE(Files::Write(folder.path + "/preferences.db", std::string(4096, 'x')));
  Prefs::Open(folder.path);
  EXPECT_FALSE(Prefs::Has("Coins"));
  Prefs::SetInt("Coins", 5);
  EXPECT_TRUE(Prefs::Save());
  int setAside = 0;
  for (const std::string& name : Files::List(folder.path)) setAside += Contains(name, "preferences.db.") ? 1 : 0;
  EXPECT_GE(setAside, 1) << "the damaged file is kept beside the new one";
  EndGameState();
}

TEST(Prefs, ASecondGameOnTheSameFolderIsRefused) {
  Player player;
  EXPECT_THROW(Game(GameOptions{.engine = {.dataFolder = player.folder.path}}), std::runtime_error);
}

// What a saving child shares with the test: the last value whose save returned, and whether it was saving.
struct SaveProgress {
  std::atomic<int> saved = 0;
  std::atomic<bool> saving = false;
};

// Saves forever, each round of keys in one save: the counter, its echo in other types, one of a ring of slots,
// and a key that exists only while the counter is odd.
[[noreturn]] void SaveUntilKilled(const std::string& folder, SaveProgress& progress) {
  try {
    Prefs::Open(folder);
    for (int i = Prefs::GetInt("Counter") + 1;; ++i) {
      Prefs::SetInt("Counter", i);
      Prefs::SetString("Echo", std::to_string(i));
      Prefs::SetFloat("Half", float(i) / 2);
      Prefs::SetInt(Format("Slot{0}", i % 8), i);
      if (i % 2)
        Prefs::SetFlag("Odd", true);
      else
        Prefs::Delete("Odd");
      progress.saving = true;
      if (!Prefs::Save()) _exit(2);
      progress.saving = false;
      progress.saved = i;
    }
  } catch (...) {
    _exit(3);
  }
}

TEST(Prefs, KillingTheGameAtAnyMomentLosesNoSavedValue) {
  // A killed process leaves its writes in the page cache, so syncing to the disk plays no part here; a folder in
  // memory keeps the rounds quick.
  const TempFolder folder(std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                    : std::filesystem::temp_directory_path());
  void* shared = mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto& progress = *new (shared) SaveProgress;
  std::mt19937 random(2026);
  int killedWhileSaving = 0, counter = 0;
  constexpr int rounds = 200;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(Format("round {0}", round));
    progress.saved = counter;
    progress.saving = false;
    // Some kills land while the store opens, most after a few saves, at any point of the next one.
    const int saves = std::uniform_int_distribution(0, 12)(random);
    const auto pause = std::chrono::microseconds(std::uniform_int_distribution(0, 300)(random));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveUntilKilled(folder.path, progress);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    bool ended = false;
    while (progress.saved < counter + saves && std::chrono::steady_clock::now() < giveUp &&
           !(ended = waitpid(child, &status, WNOHANG) == child)) {
      sched_yield();
    }
    if (!ended) {
      std::this_thread::sleep_for(pause);
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
    killedWhileSaving += progress.saving ? 1 : 0;
    const int acknowledged = progress.saved;

    Prefs::Open(folder.path);
    counter = Prefs::GetInt("Counter");
    EXPECT_GE(counter, acknowledged) << "a value whose save returned is lost";
    EXPECT_EQ(Prefs::GetString("Echo"), std::to_string(counter)) << "all keys of one save land together";
    EXPECT_EQ(Prefs::GetFloat("Half"), float(counter) / 2);
    EXPECT_EQ(Prefs::Has("Odd"), counter % 2 == 1);
    for (int slot = 0; slot < 8; ++slot) {
      const int latest = counter - (counter - slot + 8) % 8;
      EXPECT_EQ(Prefs::GetInt(Format("Slot{0}", slot), 0), latest > 0 ? latest : 0) << "slot " << slot;
    }
    EndGameState();
    ASSERT_FALSE(Files::Exists(folder / "preferences.db.damaged")) << "a kill left the file unreadable";
  }
  EXPECT_GT(counter, rounds) << "the children saved";
  EXPECT_GE(killedWhileSaving, rounds / 4) << "too few kills landed during a save";
  munmap(shared, sizeof(SaveProgress));
}

}  // namespace
}  // namespace Tovra
