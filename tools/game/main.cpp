#include <fmt/format.h>

#include "engine/host/window.h"
#include "engine/host/window_loop.h"
#include "tools/launch_flags.h"

int main(int argc, char** argv) try {
  using namespace Kelvo;

  CLI::App commandLine("Pebblemoor, a tile-matching puzzle game");
  Lumora::App::LaunchOptions options;
  Tools::AddLaunchFlags(commandLine, options);
  CLI11_PARSE(commandLine, argc, argv);

  Window window("Pebblemoor");
  Lumora::App::Application application(options);
  RunInWindow(application.GetRuntime(), window);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "Pebblemoor cannot go on: {}\n", error.what());
  return 1;
}
