#pragma once

#include <CLI/CLI.hpp>

#include "app/startup/application.h"

namespace Kelvo::Tools {

// The options that the game and the driver share.
inline void AddLaunchFlags(CLI::App& commandLine, Lumora::App::LaunchOptions& options) {
  commandLine.add_option("--data-dir", options.dataFolder, "Where saves, logs and the local server's data are kept");
  CLI::Option* server = commandLine.add_option("--server", options.serverUrl, "Use this server, not the local one");
  commandLine.add_flag("--offline", options.isOffline, "Play without a network")->excludes(server);
}

}  // namespace Kelvo::Tools
