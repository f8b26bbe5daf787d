/*
 * Reads the command line, starts the server and holds the main thread until SIGINT or SIGTERM
 * arrives. The server is a local of main, so returning destroys it. A std::exception that reaches
 * the end of main is printed to the error stream and gives exit code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "server/server.h"

int main(int argc, char** argv) try {
  std::string listen = "127.0.0.1:8080";
  Tovra::ServerOptions options{.dataFolder = "tovra-server-data"};
  CLI::App command("Tovra's game and file server");
  command.add_option("--listen", listen, "HOST:PORT to listen on")->capture_default_str();
  command.add_option("--data-dir", options.dataFolder, "Folder for the players' records")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](const std::string& folder) {
            return folder.empty() ? std::string("The data folder cannot be empty") : "";
          },
          ""));
  CLI11_PARSE(command, argc, argv);

  // The last colon splits, so "[::1]:8080" gives the host "[::1]" and the port 8080.
  const size_t colon = listen.rfind(':');
  if (colon == std::string::npos || !CLI::detail::lexical_cast(listen.substr(colon + 1), options.port) ||
      options.port < 0 || options.port > 65535) {
    throw std::runtime_error("--listen takes HOST:PORT, not '" + listen + "'");
  }
  options.host = listen.substr(0, colon);

  // Blocked before the server's threads start, so that only the wait below hears them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const Tovra::Server server(options);
  std::cout << "Listening on " << server.Address() << '\n' << std::flush;
  int received = 0;
  // Takes the blocked signal off the queue without running a handler, so main returns normally and
  // destructors run.
  sigwait(&stopSignals, &received);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tovra-server: " << error.what() << '\n';
  return 1;
}
