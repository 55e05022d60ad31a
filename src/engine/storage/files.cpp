#include "engine/storage/files.h"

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
    file.Sync();
    std::filesystem::rename(draft, path);
  } catch (const std::system_error&) {
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
    throw;
  }
}

}  // namespace Kelvo::Engine
