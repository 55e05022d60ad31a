#include "server/core/files.h"

#include <fstream>
#include <sstream>

namespace Kelvo::Server {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t MaxJournalSize = 4 << 20;

void Write(const fs::path& file, std::string_view content, std::ios::openmode mode) {
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | mode);
  if (!(stream << content << std::flush)) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace

std::optional<std::string> ReadWhole(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream || !fs::is_regular_file(file)) return std::nullopt;
  std::ostringstream content;
  content << stream.rdbuf();
  return std::move(content).str();
}

void WriteWhole(const fs::path& file, std::string_view content) { Write(file, content, std::ios::trunc); }

void AppendLine(const fs::path& file, std::string_view line) {
  if (fs::exists(file) && fs::file_size(file) > MaxJournalSize) fs::rename(file, file.string() + ".old");
  Write(file, std::string(line) + '\n', std::ios::app);
}

}  // namespace Kelvo::Server
