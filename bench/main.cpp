/*
 * Runs the registered benchmarks, or the window probe in their place if --window-probe is the
 * first argument.
 */
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/window_probe.h"

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  if (argc > 1 && std::string_view(argv[1]) == "--window-probe") {
    // Leaves out the program's name and the flag.
    return Kelvo::Tools::RunWindowProbe(argc - 2, argv + 2, start);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
