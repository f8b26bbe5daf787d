#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(Prefs, KillingTheGameLosesNoSavedValue) {
  const TempFolder folder;
  for (int round = 0; round < 12; ++round) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipe[0]);
      Prefs::Open(folder.path);
      for (int i = Prefs::GetInt("Counter");; ++i) {
        Prefs::SetInt("Counter", i + 1);
        Prefs::SetString("Echo", std::to_string(i + 1));
        if (!Prefs::Save()) _exit(2);
        const int saved = i + 1;
        if (write(pipe[1], &saved, sizeof saved) != sizeof saved) _exit(3);
      }
    }
    close(pipe[1]);
    int acknowledged = 0, value = 0;
    for (int i = 0; i < 20 + round * 7 && read(pipe[0], &value, sizeof value) == sizeof value; ++i)
      acknowledged = value;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipe[0]);

    Prefs::Open(folder.path);
    EXPECT_GE(Prefs::GetInt("Counter"), acknowledged) << "round " << round;
    EXPECT_EQ(Prefs::GetString("Echo"), std::to_string(Prefs::GetInt("Counter")))
        << "both keys of one save land together";
    EndGameState();
  }
}

}  // namespace
}  // namespace Tovra
