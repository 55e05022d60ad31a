/*
 * Reads files whole, replaces them in one step and tells their age. A replacement is written to a
 * draft beside the target and then renamed over it, so the target's name never stands for
 * half-written content.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/storage/file_handle.h"

namespace Kelvo::Engine {

Bytes ReadFile(const std::filesystem::path& path) { return FileHandle(path, FileHandle::Mode::Read).ReadAll(); }

void WriteFileAtomically(const std::filesystem::path& path, ByteSpan content) {
  // Threads that write the same file must not share a draft.
  static std::atomic<unsigned> lastDraft = 0;
  const std::filesystem::path draft = fmt::format("{}.partial-{}", path.string(), ++lastDraft);
  try {
    FileHandle file(draft, FileHandle::Mode::Replace);
    file.Write(content);
    // Must come before the rename, or a power cut could leave the new name on content that never
    // reached the disk.
    file.Sync();
    std::filesystem::rename(draft, path);
  } catch (const std::system_error&) {
    // Taking an error code keeps a failed removal from replacing the exception that is rethrown.
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
    throw;
  }
}

std::chrono::system_clock::time_point CreationTime(const std::filesystem::path& path) {
  struct statx status{};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) {
    throw std::system_error(errno, std::generic_category(), path.string());
  }
  // The mask tells which times the file system really supplied.
  const statx_timestamp& time = status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime;
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

}  // namespace Kelvo::Engine
