#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/log/log_settings.h"

namespace Kelvo::KelvoLib::inline Logging {

// "20250131 23:59:59.999" in a line, "20250131-23.59.59.999" in a file's name.
std::string FormatLineTime(LogTime time);
std::filesystem::path LogFilePath(const LogSettings& settings, LogTime created);
// Throws std::invalid_argument when no such time follows the prefix.
LogTime GetDateFromFileName(const std::filesystem::path& file, std::string_view prefix);

// Oldest first, which is the order of their names.
std::vector<std::filesystem::path> ListLogFiles(const LogSettings& settings);

}  // namespace Kelvo::KelvoLib::inline Logging
