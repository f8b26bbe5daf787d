#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/per_game.h"
#include "platform/core/text.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "server/game_store.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

constexpr int kCannotMount = 99;

struct Outcome {
  int status = -1;
  std::string errors;
};

// Runs one of the built programs with no display, and reads what it wrote to standard error. `prepare` runs in the
// child first; it must only make system calls, and ends the child with kCannotMount when it cannot do its part.
Outcome RunProgram(
    const std::string& name, std::vector<std::string> arguments, const std::function<void()>& prepare = [] {}) {
  const TempFolder folder;
  std::string program = Files::ProgramPath(name);
  const std::string errors = folder / "errors";
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A game that got past its data folder would find no video driver of this name and stop there.
  std::string driver = "SDL_VIDEODRIVER=none";
  std::vector<char*> environment{driver.data()};
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("SDL_VIDEODRIVER=")) environment.push_back(*variable);
  }
  environment.push_back(nullptr);
  Outcome outcome;
  const pid_t child = fork();
  if (child == 0) {
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, 1);
    dup2(errorFile, 2);
    prepare();
    execve(program.c_str(), argv.data(), environment.data());
    _exit(127);
  }
  if (child > 0) waitpid(child, &outcome.status, 0);
  outcome.errors = Files::Read(errors).value_or("");
  return outcome;
}

TEST(CommandLine, AnEmptyDataFolderIsRefusedBeforeAnythingIsWritten) {
  // The server's port is out of range, so that a server that took the empty folder stops there instead of serving.
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs{
      {"tovra", {"--data-dir", ""}}, {"tovra-server", {"--data-dir", "", "--listen", "127.0.0.1:70000"}}};
  for (const auto& [program, arguments] : runs) {
    SCOPED_TRACE(program);
    const Outcome outcome = RunProgram(program, arguments);
    ASSERT_TRUE(WIFEXITED(outcome.status));
    EXPECT_NE(WEXITSTATUS(outcome.status), 0);
    EXPECT_THAT(outcome.errors, testing::HasSubstr("--data-dir"));
  }
}

// A small disk of its own, seen only by the child that mounts it, holding some files and filled up to the last byte.
// Made ready in the test, so that the child only makes system calls.
struct FullDisk {
  std::string where, options, filler;
  std::vector<std::pair<std::string, std::string>> files;  // paths and contents

  // With `noFileLeft`, not even an empty file or folder can be added.
  FullDisk(std::string at, const std::vector<std::pair<std::string, std::string>>& contents, bool noFileLeft)
      : where(std::move(at)),
        options(noFileLeft ? Format("size=256k,nr_inodes={0}", contents.size() + 2) : "size=256k"),
        filler(where + "/filler") {
    for (const auto& [name, content] : contents) files.emplace_back(where + '/' + name, content);
  }

  void Mount() const {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tovra-full", where.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      _exit(kCannotMount);
    }
    for (const auto& [path, content] : files) {
      const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (write(file, content.data(), content.size()) != ssize_t(content.size())) _exit(kCannotMount);
      close(file);
    }
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    char block[4096] = {};
    while (write(file, block, sizeof block) > 0) {
    }
    while (write(file, block, 1) > 0) {
    }
    close(file);
  }
};

TEST(Program, AFullDiskAtStartIsToldWithItsPlace) {
  // Someone who has played before has records on the disk; a new player has none, nor perhaps the folder.
  const TempFolder earlier;
  Prefs::Open(earlier.path);
  Prefs::SetInt("Coins", 500);
  ASSERT_TRUE(Prefs::Save());
  EndGameState();
  std::optional<GameStore>(earlier / "players.db").reset();
  struct Run {
    const char* program;
    const char* folder;  // on the disk
    std::vector<std::pair<std::string, std::string>> files;
  };
  const std::vector<Run> runs{
      {"tovra", "", {}},
      {"tovra", "tovra", {}},
      {"tovra-server", "server", {}},
      {"tovra", "", {{"lock", ""}, {"preferences.db", Files::Read(earlier / "preferences.db").value()}}},
      {"tovra-server", "", {}},
      {"tovra-server", "", {{"players.db", Files::Read(earlier / "players.db").value()}}}};
  for (const Run& run : runs) {
    SCOPED_TRACE(Format("{0} in '{1}' with {2} files", run.program, run.folder, run.files.size()));
    const TempFolder place;
    const FullDisk disk(place.path, run.files, *run.folder);
    const std::string folder = *run.folder ? place / run.folder : place.path;
    std::vector<std::string> arguments{"--data-dir", folder};
    if (run.program == std::string("tovra-server")) arguments.insert(arguments.end(), {"--listen", "127.0.0.1:0"});
    const Outcome outcome = RunProgram(run.program, arguments, [&disk] { disk.Mount(); });
    ASSERT_TRUE(WIFEXITED(outcome.status));
    if (WEXITSTATUS(outcome.status) == kCannotMount) GTEST_SKIP() << "a disk can only be mounted by root";
    EXPECT_EQ(WEXITSTATUS(outcome.status), 1);
    EXPECT_THAT(outcome.errors, testing::HasSubstr("The disk that holds " + folder + " is full"));
  }
}

// The folder can be written but the preferences themselves cannot: every save of the run would be lost.
TEST(Program, PreferencesThatCannotBeWrittenAreRefusedAtStart) {
  const TempFolder folder;
  Prefs::Open(folder.path);
  Prefs::SetInt("Coins", 500);
  ASSERT_TRUE(Prefs::Save());
  EndGameState();
  const std::string database = folder / "preferences.db";
  const Outcome outcome = RunProgram("tovra", {"--data-dir", folder.path}, [&database] {
    // Root writes whatever its mode says, so for root the file is bound over itself without the right to write.
    if (geteuid() != 0) {
      if (chmod(database.c_str(), 0400) != 0) _exit(kCannotMount);
    } else if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               mount(database.c_str(), database.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
               mount(nullptr, database.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      _exit(kCannotMount);
    }
  });
  ASSERT_TRUE(WIFEXITED(outcome.status));
  if (WEXITSTATUS(outcome.status) == kCannotMount) GTEST_SKIP() << "a file can only be bound by root";
  EXPECT_EQ(WEXITSTATUS(outcome.status), 1);
  EXPECT_THAT(outcome.errors, testing::HasSubstr("cannot be written: " + database));
}

}  // namespace
}  // namespace Tovra
