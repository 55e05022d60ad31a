#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/strings.h"

namespace Kelvo::Tools {

using Path = std::filesystem::path;

// A fault in the content. The message starts with the file.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A line of one of the plain-text formats.
struct SourceLine {
  std::vector<std::string> Words() const;
  // Fails unless the whole word is a number.
  float Number(std::string_view word) const;
  [[noreturn]] void Fail(std::string_view why) const;

  std::string text;
  // "file:line"
  std::string place;
};

// Without blank lines and those that start with '#'. A missing file has no lines.
std::vector<SourceLine> ReadSourceLines(const Path& file);
// Sorted, at any depth. A missing folder has no files.
std::vector<Path> FilesBelow(const Path& folder, std::string_view extension = "");

std::vector<std::string> Split(std::string_view text, char separator);
using Engine::ReplaceAll;

}  // namespace Kelvo::Tools
