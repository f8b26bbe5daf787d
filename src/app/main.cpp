/*
 * Reads the command line into game options and runs the game, stopping on SIGINT or SIGTERM; a
 * standard exception ends it with a message and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <random>

#include "app/game.h"
#include "platform/core/text.h"

namespace {

// The handler only sets this flag, as little else is allowed inside a signal handler; the callback
// given to Run reads it.
volatile std::sig_atomic_t stopRequested = 0;

std::string DefaultDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An unset or empty XDG_DATA_HOME falls back to HOME, and without HOME to the working directory:
  // ./.local/share/tovra.
  return (data && *data ? data : std::string(home ? home : ".") + "/.local/share") + "/tovra";
}

Tovra::Vec2 ParseSize(const std::string& text) {
  const std::vector<std::string> sides = Tovra::Split(text, 'x');
  const int64_t width = Tovra::ParseInt(sides.front()).value_or(0), height = Tovra::ParseInt(sides.back()).value_or(0);
  // A side that is no number became 0 and fails the minimum; the count catches "800", whose front
  // and back are the same part, and "800x600x2".
  if (sides.size() != 2 || width < 320 || height < 240 || width > 8192 || height > 8192) {
    throw std::runtime_error("--size takes WIDTHxHEIGHT between 320x240 and 8192x8192, not '" + text + "'");
  }
  return {width, height};
}

}  // namespace

int main(int argc, char** argv) try {
  Tovra::GameOptions options{.engine = {.dataFolder = DefaultDataFolder(),
                                        .display = Tovra::Display::Window,
                                        .sound = Tovra::SoundOutput::Device}};
  std::string size = "1280x720";
  CLI::App command("Tovra, a driving game");
  command.add_option("--data-dir", options.engine.dataFolder, "Folder for the player's data")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](const std::string& folder) {
            return folder.empty() ? std::string("The data folder cannot be empty") : "";
          },
          ""));
  command.add_option("--server", options.serverAddress, "Address of a game server to use instead of the built-in one");
  command.add_option("--scene", options.firstScene, "Scene to open after start-up instead of the garage");
  command.add_option("--size", size, "Window size, WIDTHxHEIGHT")->capture_default_str();
  CLI11_PARSE(command, argc, argv);
  options.engine.screenSize = ParseSize(size);
  std::random_device entropy;
  // Each draw gives 32 bits, so two fill the seed.
  options.engine.seed = uint64_t{entropy()} << 32 | entropy();

  // Set before the game is built, so that a signal during start-up is remembered until Run asks.
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { stopRequested = 1; });
  Tovra::Game game(options);
  game.engine.Run([] { return stopRequested != 0; });
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tovra: " << error.what() << '\n';
  return 1;
}
