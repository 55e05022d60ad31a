#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/runtime/strings.h"
#include "tools/drive/driver.h"
#include "tools/launch_flags.h"

namespace Kelvo::Tools {
namespace {

// A script may fill the disk, which the driver does for its whole process (`disk full`). So the output that goes to a
// file goes through a pipe to a child process, which the limit does not reach and which writes it there; the driver
// waits for it as it ends, so that the file is whole once the driver has ended.
class OutputRelay {
 public:
  OutputRelay() {
    struct stat out{}, err{};
    const bool isOutFile = fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode);
    const bool isErrFile = fstat(STDERR_FILENO, &err) == 0 && S_ISREG(err.st_mode);
    const bool isSameFile = isOutFile && isErrFile && out.st_dev == err.st_dev && out.st_ino == err.st_ino;
    if (isOutFile) Relay(STDOUT_FILENO, isSameFile);
    if (isErrFile && !isSameFile) Relay(STDERR_FILENO, false);
  }
  ~OutputRelay() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (const int stream : _relayed) close(stream);
    for (const pid_t child : _children) waitpid(child, nullptr, 0);
  }
  OutputRelay(const OutputRelay&) = delete;
  OutputRelay& operator=(const OutputRelay&) = delete;

 private:
  // With `alsoErrors`, standard error goes the same way.
  void Relay(int stream, bool alsoErrors) {
    int ends[2];
    if (pipe(ends) != 0) return;
    const pid_t child = fork();
    if (child < 0) {
      close(ends[0]);
      close(ends[1]);
      return;
    }
    if (child == 0) {
      close(ends[1]);
      std::array<char, 4096> buffer{};
      for (ssize_t read; (read = ::read(ends[0], buffer.data(), buffer.size())) > 0;) {
        for (ssize_t written = 0, step; written < read; written += step) {
          if ((step = write(stream, buffer.data() + written, static_cast<size_t>(read - written))) < 0) _exit(1);
        }
      }
      _exit(0);
    }
    close(ends[0]);
    dup2(ends[1], stream);
    _relayed.push_back(stream);
    if (alsoErrors) {
      dup2(ends[1], STDERR_FILENO);
      _relayed.push_back(STDERR_FILENO);
    }
    close(ends[1]);
    _children.push_back(child);
  }

  std::vector<int> _relayed;
  std::vector<pid_t> _children;
};

// 2026-01-15, noon.
constexpr int64_t DefaultNow = 1'768'478'400;

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "pebblemoor-drive-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary folder can be made.");
  return pattern;
}

// One command, from the script's line `number`; `row` names the table row that it was played for, if any.
struct Step {
  int number;
  std::string command;
  std::string row;
};

// "| a | b |" is {"a", "b"}.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string_view rest = std::string_view(row).substr(1);
  for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1)) {
    cells.emplace_back(Trim(rest.substr(0, bar)));
  }
  return cells;
}

// Plays the body of a table once for each of its rows: "{column}" becomes the row's cell, and ";" parts commands.
void UnrollTable(const std::vector<std::pair<int, std::string>>& body, const std::vector<std::string>& header,
                 const std::vector<std::string>& row, std::vector<Step>& steps) {
  for (const auto& [number, line] : body) {
    std::string command = line;
    for (size_t column = 0; column < header.size(); ++column) {
      const std::string name = "{" + header[column] + "}";
      for (size_t at = 0; (at = command.find(name, at)) != std::string::npos; at += row[column].size()) {
        command.replace(at, name.size(), row[column]);
      }
    }
    std::istringstream parts(command);
    for (std::string part; std::getline(parts, part, ';');)
      steps.push_back({number, std::string(Trim(part)), row.front()});
  }
}

// Reads a script one command at a time, or one table at a time, so that standard input is played as it comes.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& script) : _script(script) {}

  // Nothing at the end of the script.
  std::optional<std::vector<Step>> Next() {
    enum class Part { Body, Rows } part = Part::Body;
    std::vector<Step> steps;
    std::vector<std::pair<int, std::string>> body;
    std::vector<std::string> header;
    std::string text;
    if (!ReadLine(text)) return std::nullopt;
    if (text != "each") return std::vector<Step>{{_first, text, ""}};
    while (ReadLine(text)) {
      const bool isComment = text.empty() || text.starts_with('#');
      if (part == Part::Body && text == "with") {
        part = Part::Rows;
      } else if (part == Part::Body) {
        if (!isComment) body.emplace_back(_first, text);
      } else if (text == "end") {
        return steps;
      } else if (text.starts_with('|') && header.empty()) {
        header = Cells(text);
        if (header.empty()) throw std::runtime_error(fmt::format("Line {}: the header names no column.", _first));
      } else if (text.starts_with('|')) {
        const std::vector<std::string> row = Cells(text);
        if (row.size() != header.size()) {
          throw std::runtime_error(fmt::format("Line {}: the row has not as many cells as the header.", _first));
        }
        UnrollTable(body, header, row, steps);
      } else if (!isComment) {
        throw std::runtime_error(fmt::format("Line {}: a table has rows of cells between bars.", _first));
      }
    }
    throw std::runtime_error("A table has no end.");
  }

 private:
  // A line that ends with a backslash goes on in the next.
  bool ReadLine(std::string& text) {
    text.clear();
    _first = _number + 1;
    for (std::string line; std::getline(_script, line);) {
      ++_number;
      text += Trim(line);
      if (!text.ends_with('\\')) return true;
      text.back() = ' ';
    }
    return !text.empty();
  }

  std::istream& _script;
  int _number = 0;
  // Where the last line read began.
  int _first = 0;
};

bool Play(std::istream& script, const std::string& scriptName, const Lumora::App::LaunchOptions& options) {
  ScriptReader reader(script);
  Driver driver(options);
  while (const std::optional<std::vector<Step>> steps = reader.Next()) {
    for (const auto& [number, command, row] : *steps) {
      try {
        driver.Run(command);
        std::fflush(stdout);
      } catch (const std::exception& error) {
        if (driver.IsRunning()) fmt::print(stderr, "On the screen:\n{}\n", driver.Host().DescribeScreen());
        const std::string where = row.empty() ? "" : fmt::format(" (row \"{}\")", row);
        fmt::print(stderr, "{}:{}{}: {}\n{}\n", scriptName, number, where, command, error.what());
        return false;
      }
    }
  }
  try {
    driver.EndScript();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", scriptName, error.what());
    return false;
  }
  return true;
}

int Main(int argc, char** argv) {
  CLI::App commandLine("Plays Pebblemoor from a script, without a window. The commands are in docs/testing.md.");
  Lumora::App::LaunchOptions options{.dataFolder = {}, .isAudible = false, .developerCalls = true};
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

int main(int argc, char** argv) {
  const Kelvo::Tools::OutputRelay relay;
  try {
    return Kelvo::Tools::Main(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
