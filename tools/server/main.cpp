// The local server on its own, until it is interrupted.
#include <CLI/CLI.hpp>
#include <csignal>

#include "developer_build.h"
#include "server/local_server.h"

// Reads the options, starts the server and sleeps until SIGINT or SIGTERM arrives. The server
// lives inside the try block, so it is destroyed on the way out, and main then returns 0.
int main(int argc, char** argv) {
  using namespace Kelvo::Server;

  // The program lies in build/<preset>/bin; the player's build keeps its own content.
  std::filesystem::path content = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                  (PEBBLEMOOR_DEVELOPER ? "../../content" : "../content");
  // The log goes to stderr, which leaves stdout to the line with the address.
  ServerOptions options{.log = [](std::string_view line) { fmt::print(stderr, "{}\n", line); }};
  std::vector<std::pair<std::string, std::string>> switches;

  CLI::App app("The Pebblemoor server, for development and tests.");
  app.add_option("--data-dir", options.dataFolder, "Where the database and uploads are kept")->required();
  app.add_option("--port", options.port, "The port; by default a free one")->check(CLI::Range(0, 65535));
  app.add_option("--host", options.host, "The address to listen on; one other than loopback needs the flag below")
      ->capture_default_str();
  app.add_flag("--allow-forged-logins", options.allowForgedLogins,
               "Listen beyond loopback although anyone who reaches the server can then be paid for any product, since "
               "it believes the game's stand-in for the store");
#if PEBBLEMOOR_DEVELOPER
  app.add_flag("--developer-calls", options.developerCalls,
               "Answer the calls that fill leagues and leaderboards with made-up players and move a race's bots on");
#endif
  app.add_option("--content-dir", content, "The built content; by default that of this build");
  app.add_option("--switch", switches, "A test switch and its value, as in: --switch error /sync=500");
  // Returns from main at once on a wrong option or on --help.
  CLI11_PARSE(app, argc, argv);
  // Set only after parsing, because --content-dir may have replaced the default.
  options.tablesFolder = content / "server";
  options.assetsFolder = content / "remote";

  // Blocked before the server's threads exist, so that only the wait below receives them.
  sigset_t interrupts;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);

  try {
    // The options are moved from here on, so they must be complete by now.
    LocalServer server(std::move(options));
    // Applied before the address is printed, so whoever waits for that line finds the switches
    // set.
    for (const auto& [name, value] : switches) server.SetSwitch(name, value);
    fmt::print("Listening on {}\n", server.BaseUrl());
    // Output to a pipe is buffered, and a program reading the address would otherwise wait for it
    // until the server ends.
    std::fflush(stdout);
    int received = 0;
    // A blocked signal stays pending, so one that arrives during the start is taken here and ends
    // the wait at once.
    sigwait(&interrupts, &received);
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
