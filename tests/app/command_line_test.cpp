#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/storage/files.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

struct Outcome {
  int status = -1;
  std::string errors;
};

// Runs one of the built programs with no display, and what it wrote to standard error.
Outcome RunProgram(const std::string& name, std::vector<std::string> arguments) {
  const TempFolder folder;
  const std::string program = Files::ProgramPath(name), errors = folder / "errors";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A game that got past its options would find no video driver of this name and stop there.
  std::vector<char*> environment{const_cast<char*>("SDL_VIDEODRIVER=none"), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environment.data()) == 0) {
    waitpid(pid, &outcome.status, 0);
  }
  posix_spawn_file_actions_destroy(&files);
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

}  // namespace
}  // namespace Tovra
