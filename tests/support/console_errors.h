#pragma once

#include <string>
#include <vector>

#include "engine/runtime/console.h"

namespace Kelvo::Testing {

// Collects the errors written to the engine's console for as long as it lives.
class ConsoleErrors {
 public:
  ConsoleErrors()
      : _former(Engine::Console::SetListener([this](Engine::Console::Severity severity, std::string_view line) {
          if (severity == Engine::Console::Severity::Error) lines.emplace_back(line);
        })) {}
  ConsoleErrors(const ConsoleErrors&) = delete;
  ~ConsoleErrors() { Engine::Console::SetListener(std::move(_former)); }

  bool AnyStartsWith(std::string_view text) const {
    return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(text); });
  }

  std::vector<std::string> lines;

 private:
  Engine::Console::Listener _former;
};

}  // namespace Kelvo::Testing
