/*
 * Reads the plain-text sources and finds files for the content steps. ReadSourceLines gives each
 * line the place it came from, so that Number and Fail can throw a ContentError that points at it.
 */
#include "tools/content/builder/source_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "engine/assets/files.h"

namespace Kelvo::Tools {

std::vector<std::string> SourceLine::Words() const {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

// The end check refuses words such as "12px", which from_chars would read as 12.
float SourceLine::Number(std::string_view word) const {
  float value = 0;
  const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
  if (error != std::errc() || end != word.end()) Fail(fmt::format("'{}' is not a number", word));
  return value;
}

void SourceLine::Fail(std::string_view why) const { throw ContentError(fmt::format("{}: {}", place, why)); }

std::vector<SourceLine> ReadSourceLines(const Path& file) {
  std::vector<SourceLine> lines;
  if (!std::filesystem::exists(file)) return lines;
  int number = 0;
  for (std::string& text : Split(Engine::ReadAssetFile(file), '\n')) {
    // Counts skipped lines too, so that the place agrees with a text editor.
    ++number;
    if (text.ends_with('\r')) text.pop_back();
    // Lines kept here have at least one word, so callers may read Words()[0]. An indented '#' does
    // not make a comment.
    if (text.find_first_not_of(" \t\r\f\v") == std::string::npos || text.starts_with('#')) continue;
    lines.push_back({std::move(text), fmt::format("{}:{}", file.string(), number)});
  }
  return lines;
}

std::vector<Path> FilesBelow(const Path& folder, std::string_view extension) {
  std::vector<Path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    const bool wanted = extension.empty() || item.path().extension() == extension;
    if (wanted && item.is_regular_file()) files.push_back(item.path());
  }
  // Directory iteration has no set order; sorting makes the result repeatable.
  std::ranges::sort(files);
  return files;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // The rest after the last separator is a piece even when empty: "a,,b" gives three pieces, and
  // "" gives one.
  pieces.emplace_back(text);
  return pieces;
}

}  // namespace Kelvo::Tools
