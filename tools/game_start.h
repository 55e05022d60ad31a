#pragma once

#include <fmt/format.h>

#include <functional>

#include "developer_build.h"
#include "engine/host/window.h"
#include "engine/host/window_loop.h"
#include "engine/http/http_client.h"
#include "engine/runtime/ref.h"
#include "tools/launch_flags.h"

namespace Kelvo::Tools {

// Starts the game as a player does, from its command line, and runs it in its window until it ends. The catalogue of
// assets is read, and the game built, while the window opens on a thread of its own. `built`, if given, is called once
// the game is built, before its first frame; what it gives lives until the game ends.
inline int StartGame(int argc, char** argv, const std::string& description,
                     const std::function<Ref<Object>(Runtime&, Window&)>& built = {}) try {
  CLI::App commandLine(description);
  // A testers' build answers its panels' calls.
  Lumora::App::LaunchOptions options{.developerCalls = PEBBLEMOOR_DEVELOPER != 0};
  AddLaunchFlags(commandLine, options);
  CLI11_PARSE(commandLine, argc, argv);

  Engine::LoadHttpLibraryAhead();
  Lumora::App::ReadContentAhead(options);
  Window window("Pebblemoor");
  Lumora::App::Application application(options);
  const Ref<Object> kept = built ? built(application.GetRuntime(), window) : nullptr;
  RunInWindow(application.GetRuntime(), window);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "Pebblemoor cannot go on: {}\n", error.what());
  return 1;
}

}  // namespace Kelvo::Tools
