/*
 * Runs the content build from the command line: the steps first plan their jobs, then Run carries
 * them out. It exits with 2 for wrong arguments and 1 for a failure.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "tools/content/builder/content_build.h"

int main(int argc, char** argv) {
  using namespace Kelvo::Tools;
  // Any further arguments are "--leave-out" and the content folders that are not built.
  if (argc < 3 || (argc > 3 && (std::string_view(argv[3]) != "--leave-out" || argc == 4))) {
    fmt::print(stderr, "Usage: pebblemoor-content PROJECT_FOLDER OUTPUT_FOLDER [--leave-out FOLDER...]\n");
    return 2;
  }
  try {
    // The names start at argv[4]; with three arguments the range is empty.
    ContentBuild build(argv[1], argv[2], std::set<std::string>(argv + std::min(argc, 4), argv + argc));
    for (const auto& [name, plan] : ContentStep::All()) plan(build);
    if (const int jobsRun = build.Run()) fmt::print("Content: {} jobs run\n", jobsRun);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
