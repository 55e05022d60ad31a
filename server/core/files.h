#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kelvo::Server {

// Nothing when it is no readable file.
std::optional<std::string> ReadWhole(const std::filesystem::path& file);
// Creates the folder as well. Throws when the file cannot be written. A private file, and the folder that this
// creates for it, are the owner's alone.
void WriteWhole(const std::filesystem::path& file, std::string_view content, bool isPrivate = false);
// Adds a line to a journal. A full journal is set aside as "<file>.old", so that clients cannot fill the disk.
void AppendLine(const std::filesystem::path& file, std::string_view line);

}  // namespace Kelvo::Server
