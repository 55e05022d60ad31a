#include "engine/storage/files.h"

#include "engine/storage/file_handle.h"

namespace Kelvo::Engine {

Bytes ReadFile(const std::filesystem::path& path) { return FileHandle(path, FileHandle::Mode::Read).ReadAll(); }

void WriteFileAtomically(const std::filesystem::path& path, ByteSpan content) {
  const std::filesystem::path draft = path.string() + ".partial";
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
