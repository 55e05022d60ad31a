#include <fmt/format.h>

#include "developer_build.h"
#include "engine/host/window.h"
#include "engine/host/window_loop.h"
#include "tools/launch_flags.h"

int main(int argc, char** argv) try {
  using namespace Kelvo;

  CLI::App commandLine("Pebblemoor, a tile-matching puzzle game");
  // A testers' build answers its panels' calls.
  Lumora::App::LaunchOptions options{.developerCalls = PEBBLEMOOR_DEVELOPER != 0};
  Tools::AddLaunchFlags(commandLine, options);
  CLI11_PARSE(commandLine, argc, argv);

  // The catalogue of assets is read, and the game built, while the window opens on a thread of its own.
  Lumora::App::ReadContentAhead(options);
  Window window("Pebblemoor");
  Lumora::App::Application application(options);
  RunInWindow(application.GetRuntime(), window);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "Pebblemoor cannot go on: {}\n", error.what());
  return 1;
}
