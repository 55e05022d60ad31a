#pragma once

#include <filesystem>

#include "engine/storage/bytes.h"

namespace Kelvo::Engine {

// An open file or folder. Files that it creates are owner-only, and failures throw std::system_error.
class FileHandle {
 public:
  enum class Mode { Read, Replace, Append };

  FileHandle(std::filesystem::path path, Mode mode);
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  std::int64_t Size() const;
  Bytes ReadAll();
  // Unbuffered: other readers see the bytes at once.
  void Write(ByteSpan bytes);
  // Waits until what was written is on the disk.
  void Sync();
  // False when another handle has the lock. It is given up on closing, however the process ends.
  bool TryLock();

 private:
  [[noreturn]] void Fail(std::string_view action) const;

  std::filesystem::path _path;
  int _descriptor;
};

}  // namespace Kelvo::Engine
