#pragma once

#include <chrono>
#include <filesystem>

#include "engine/storage/bytes.h"

namespace Kelvo::Engine {

// The whole file. Throws std::system_error.
Bytes ReadFile(const std::filesystem::path& path);

// Creates or replaces an owner-only file; a kill at any moment leaves the old content or the new. Throws
// std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, ByteSpan content);

// When the file was made, where the file system keeps that, else when it was last written. Throws std::system_error.
std::chrono::system_clock::time_point CreationTime(const std::filesystem::path& path);

}  // namespace Kelvo::Engine
