/*
 * Owns one POSIX descriptor from the constructor, which opens it or throws, to the destructor,
 * which closes it. Reading and writing loop because the kernel may move fewer bytes than asked,
 * and they retry calls that a signal interrupted.
 */
#include "engine/storage/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace Kelvo::Engine {
namespace {

int OpenFlags(FileHandle::Mode mode) {
  if (mode == FileHandle::Mode::Read) return O_RDONLY;
  return O_WRONLY | O_CREAT | (mode == FileHandle::Mode::Append ? O_APPEND : O_TRUNC);
}

}  // namespace

// O_CLOEXEC keeps the descriptor, and any lock on it, from passing to programs that this process
// starts.
FileHandle::FileHandle(std::filesystem::path path, Mode mode)
    : _path(std::move(path)), _descriptor(open(_path.c_str(), OpenFlags(mode) | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
  if (_descriptor < 0) Fail("open");
}

FileHandle::~FileHandle() { close(_descriptor); }

std::int64_t FileHandle::Size() const {
  struct stat status{};
  if (fstat(_descriptor, &status) != 0) Fail("measure");
  return status.st_size;
}

Bytes FileHandle::ReadAll() {
  Bytes bytes(Size());
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(_descriptor, bytes.data() + filled, bytes.size() - filled));
    if (count < 0) Fail("read");
    // The file shrank after it was measured; the buffer is cut to what was read.
    if (count == 0) break;
    filled += count;
  }
  bytes.resize(filled);
  return bytes;
}

void FileHandle::Write(ByteSpan bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(_descriptor, bytes.data(), bytes.size()));
    if (count < 0) Fail("write");
    bytes = bytes.subspan(count);
  }
}

void FileHandle::Sync() {
  if (fsync(_descriptor) != 0) Fail("write");
}

bool FileHandle::TryLock() {
  if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return true;
  // EWOULDBLOCK means that the lock is taken, which is an answer and not a failure.
  if (errno != EWOULDBLOCK) Fail("lock");
  return false;
}

void FileHandle::Fail(std::string_view action) const {
  // Saved first, since formatting the message may change errno.
  const int error = errno;
  throw std::system_error(error, std::generic_category(), fmt::format("Cannot {} {}", action, _path.string()));
}

}  // namespace Kelvo::Engine
