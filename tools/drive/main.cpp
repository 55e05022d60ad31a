#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "tools/drive/driver.h"
#include "tools/launch_flags.h"

namespace Kelvo::Tools {
namespace {

// 2026-01-15, noon.
constexpr int64_t DefaultNow = 1'768'478'400;

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "pebblemoor-drive-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary folder can be made.");
  return pattern;
}

bool Play(std::istream& script, const std::string& scriptName, const Lumora::App::LaunchOptions& options) {
  Driver driver(options);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      driver.Run(line);
      std::fflush(stdout);
    } catch (const std::exception& error) {
      if (driver.IsRunning()) fmt::print(stderr, "On the screen:\n{}\n", driver.Host().DescribeScreen());
      fmt::print(stderr, "{}:{}: {}\n{}\n", scriptName, number, line, error.what());
      return false;
    }
  }
  return true;
}

int Main(int argc, char** argv) {
  CLI::App commandLine("Plays Pebblemoor from a script, without a window. The commands are in docs/testing.md.");
  Lumora::App::LaunchOptions options{.dataFolder = {}, .isAudible = false};
  uint64_t seed = 1;
  int64_t now = DefaultNow;
  std::string scriptName;
  AddLaunchFlags(commandLine, options);
  commandLine.add_option("--seed", seed, "Seeds all that is left to chance");
  commandLine.add_option("--now", now, "The wall clock at the start, in Unix seconds");
  commandLine.add_option("script", scriptName, "A file, or - for standard input")->required();
  CLI11_PARSE(commandLine, argc, argv);
  options.runtime = {.seed = seed, .now = DateTime(std::chrono::seconds(now))};

  std::ifstream file;
  if (scriptName != "-") file.open(scriptName);
  if (!file) throw std::runtime_error(fmt::format("{} cannot be read.", scriptName));

  // A script never touches the player's own saves unless it is told to.
  const bool isTemporary = options.dataFolder.empty();
  if (isTemporary) options.dataFolder = MakeTemporaryFolder();
  const Finally cleanUp([&] {
    if (isTemporary) std::filesystem::remove_all(options.dataFolder);
  });
  return Play(file.is_open() ? file : std::cin, scriptName, options) ? 0 : 1;
}

}  // namespace
}  // namespace Kelvo::Tools

int main(int argc, char** argv) try { return Kelvo::Tools::Main(argc, argv); } catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
