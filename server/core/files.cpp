/*
 * Reads, replaces and appends to files on disk. Whole-file writes truncate the old content first,
 * while appended lines go to a journal that is moved aside once it has grown large and is cut back
 * when a line does not fit. Failures to write throw, and a missing file reads as nullopt.
 */
#include "server/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "server/core/database.h"

namespace Kelvo::Server {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t MaxJournalSize = 4 << 20;

void Write(const fs::path& file, std::string_view content, std::ios::openmode mode) {
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | mode);
  if (!(stream << content << std::flush)) throw std::runtime_error("Cannot write " + file.string());
}

void WritePrivate(const fs::path& file, std::string_view content) {
  // Only a folder made here is closed to others; one that was there keeps its permissions.
  if (fs::create_directories(file.parent_path())) fs::permissions(file.parent_path(), fs::perms::owner_all);
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) throw std::runtime_error("Cannot create " + file.string());
  // Mode bits apply only to a file that did not exist.
  bool written = fchmod(descriptor, S_IRUSR | S_IWUSR) == 0;
  for (std::size_t offset = 0; written && offset < content.size();) {
    const ssize_t count = write(descriptor, content.data() + offset, content.size() - offset);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    offset += written ? static_cast<std::size_t>(count) : 0;
  }
  // close() comes first in the condition so that it runs even after a failed write, and its own
  // error counts as one.
  written = close(descriptor) == 0 && written;
  if (!written) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace

std::optional<std::string> ReadWhole(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  // Opening a directory for reading can succeed on Linux, hence the second test.
  if (!stream || !fs::is_regular_file(file)) return std::nullopt;
  std::ostringstream content;
  content << stream.rdbuf();
  return std::move(content).str();
}

void WriteWhole(const fs::path& file, std::string_view content, bool isPrivate) {
  isPrivate ? WritePrivate(file, content) : Write(file, content, std::ios::trunc);
}

void AppendLine(const fs::path& file, std::string_view line) {
  // The size is tested before the line is added: a journal of exactly 4194304 bytes still takes
  // one more, and the next call moves it, replacing any earlier ".old".
  if (fs::exists(file) && fs::file_size(file) > MaxJournalSize) fs::rename(file, file.string() + ".old");
  fs::create_directories(file.parent_path());
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (descriptor < 0) throw std::runtime_error("Cannot open " + file.string());
  const off_t start = lseek(descriptor, 0, SEEK_END);
  const std::string content = std::string(line) + '\n';
  int failure = 0;
  for (std::size_t offset = 0; failure == 0 && offset < content.size();) {
    const ssize_t count = write(descriptor, content.data() + offset, content.size() - offset);
    if (count < 0 && errno == EINTR) continue;
    // With 60 of 100 bytes written and then no room, the failure is ENOSPC and the file shrinks
    // back to `start`. A write of 0 bytes counts as a full disk too, which also ends the loop.
    failure = count > 0 ? 0 : count < 0 ? errno : ENOSPC;
    offset += count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  // A line written in part would join the next one: the journal keeps whole lines only.
  if (failure != 0 && start >= 0) {
    [[maybe_unused]] const int ignored = ftruncate(descriptor, start);
  }
  close(descriptor);
  // Thrown as its own type because the backend answers a full disk with another status than other
  // errors.
  if (failure == ENOSPC || failure == EDQUOT) throw DiskFull("No room for a line of " + file.string());
  if (failure != 0) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace Kelvo::Server
