#include <fmt/format.h>

#include "tools/content/builder/content_build.h"

int main(int argc, char** argv) {
  using namespace Kelvo::Tools;
  if (argc != 3) {
    fmt::print(stderr, "Usage: pebblemoor-content PROJECT_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    ContentBuild build(argv[1], argv[2]);
    for (const auto& [name, plan] : ContentStep::All()) plan(build);
    if (const int jobsRun = build.Run()) fmt::print("Content: {} jobs run\n", jobsRun);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
