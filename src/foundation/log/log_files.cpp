/*
 * Turns log times into line stamps and file names, and file names back into times. Parsing checks
 * itself by formatting its result again. Fields run from year to millisecond at fixed width, so
 * sorting the paths of one prefix sorts them by age.
 */
#include "foundation/log/log_files.h"

#include <fmt/chrono.h>
#include <re2/re2.h>

namespace Kelvo::KelvoLib::inline Logging {
namespace {

using namespace std::chrono;

std::string FormatTime(LogTime time, fmt::format_string<std::tm, milliseconds::rep> format) {
  // Rounds down, so the remainder stays between 0 and 999 even for times before 1970. The time is
  // local already, hence gmtime, which shifts nothing.
  const auto wholeSeconds = floor<seconds>(time);
  return fmt::format(format, fmt::gmtime(wholeSeconds.time_since_epoch().count()), (time - wholeSeconds).count());
}

std::string FormatNameTime(LogTime time) { return FormatTime(time, "{:%Y%m%d-%H.%M.%S}.{:03}"); }

}  // namespace

std::string FormatLineTime(LogTime time) { return FormatTime(time, "{:%Y%m%d %H:%M:%S}.{:03}"); }

std::filesystem::path LogFilePath(const LogSettings& settings, LogTime created) {
  return settings.path / (settings.logPrefix + FormatNameTime(created) + ".log");
}

LogTime GetDateFromFileName(const std::filesystem::path& file, std::string_view prefix) {
  static const RE2 pattern(R"(^(\d{4})(\d\d)(\d\d)-(\d\d)\.(\d\d)\.(\d\d)\.(\d{3}))");
  // Cuts by length alone, so the file's name must start with the prefix, as those from
  // ListLogFiles do.
  const std::string name = file.filename().string().substr(prefix.size());
  int y = 0, m = 0, d = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  if (RE2::PartialMatch(name, pattern, &y, &m, &d, &hour, &minute, &second, &millisecond)) {
    // For example, 20250230 becomes 2 March, formats as 20250302 and is refused.
    const LogTime time =
        local_days(year(y) / m / d) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
    // A field out of its range spills into the next, and the name no longer reads the same.
    if (name.starts_with(FormatNameTime(time))) return time;
  }
  throw std::invalid_argument(fmt::format("The name {} holds no date", file.filename().string()));
}

std::vector<std::filesystem::path> ListLogFiles(const LogSettings& settings) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(settings.path)) {
    if (entry.path().filename().string().starts_with(settings.logPrefix) && entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  std::ranges::sort(files);
  return files;
}

}  // namespace Kelvo::KelvoLib::inline Logging
