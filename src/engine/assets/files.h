#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Kelvo::Engine {

// Both throw AssetError, naming the file.
std::string ReadAssetFile(const std::filesystem::path& path);
// Makes the folder if need be. A reader sees the old file or the whole new one, never a part. Threads may race to write
// one file, and nothing waits for the disk: every asset can be built or fetched again.
void WriteAssetFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace Kelvo::Engine
