/*
 * Reads and writes whole asset files as bytes, turning failures to open or write into AssetError.
 * A write goes to a partial file beside the target, which then takes the target's name.
 */
#include "engine/assets/files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/assets/catalogue.h"

namespace Kelvo::Engine {

std::string ReadAssetFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw AssetError(fmt::format("{}: cannot be read", path.string()));
  std::ostringstream bytes;
  // An empty file sets a failure flag on `bytes` here, yet still gives an empty string.
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

void WriteAssetFile(const std::filesystem::path& path, std::string_view bytes) {
  // Named after the thread, since two may write the same content at once.
  const std::filesystem::path partial = fmt::format("{}.{}.partial", path.string(), gettid());
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(partial, std::ios::binary);
  file.write(bytes.data(), std::ssize(bytes));
  file.close();
  // Closing flushes the last bytes, so only now does the stream's state tell whether all were
  // written.
  if (file) std::filesystem::rename(partial, path, error);
  if (!file || error) {
    std::filesystem::remove(partial, error);
    throw AssetError(fmt::format("{}: cannot be written", path.string()));
  }
}

}  // namespace Kelvo::Engine
