/*
 * Stores each entry in a file named after its key's hash and keeps a list of these files in
 * memory. The list decides what is cached: reads consult it before the disk, and eviction removes
 * files from its back. `Init` fills it from the folder, so files left by an earlier run are not
 * found until then. The asynchronous forms move only the file work to the background and touch the
 * list outside it.
 */
#include "foundation/cache/disk_cache.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Cache {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Extension = ".cache";

// Each character outside ASCII becomes one question mark.
std::string ToAscii(std::string_view utf8) {
  std::string ascii;
  for (const std::uint8_t byte : AsBytes(utf8)) {
    const bool continuesCharacter = (byte & 0xc0) == 0x80;
    if (!continuesCharacter) ascii += byte < 0x80 ? static_cast<char>(byte) : '?';
  }
  return ascii;
}

}  // namespace

void DiskCache::Init() {
  KelvoLogger::Info("Disk cache path : {}", (_folder / "").string());
  fs::create_directories(_folder);

  // Both the count and the age go by when each file was made, whenever it was last written.
  std::multimap<std::chrono::system_clock::time_point, fs::path> oldestFirst;
  for (const auto& entry : fs::directory_iterator(_folder)) {
    if (entry.path().extension() == Extension && entry.is_regular_file())
      oldestFirst.emplace(CreationTime(entry.path()), entry.path());
  }
  const auto now = std::chrono::system_clock::now();
  // Going from oldest to newest leaves the newest in front. With room for two files, listing a
  // third deletes the oldest.
  for (const auto& [created, file] : oldestFirst) {
    if (now - created > _expiry) {
      fs::remove(file);
    } else {
      ListAsNewest(file);
    }
  }
}

std::optional<Bytes> DiskCache::Get(const std::string& key) {
  const fs::path file = FileOf(key);
  if (!IsListed(file)) return std::nullopt;
  return ReadFile(file);
}

Task<std::optional<Bytes>> DiskCache::GetAsync(std::string key) {
  const fs::path file = FileOf(key);
  if (!IsListed(file)) co_return std::nullopt;
  // The background work shares ownership of the buffer, so its target does not depend on this
  // coroutine's frame.
  const auto bytes = std::make_shared<Bytes>();
  try {
    co_await RunInBackground([file, bytes] { *bytes = ReadFile(file); });
  } catch (const std::system_error& error) {
    KelvoLogger::Info("Disk cache async file reading failed, {0}", FullText(error));
    co_return std::nullopt;
  }
  co_return std::move(*bytes);
}

void DiskCache::Put(const std::string& key, ByteSpan data) {
  const fs::path file = FileOf(key);
  // Written before it is listed, so that a write that throws leaves the list as it was.
  WriteFileAtomically(file, data);
  ListAsNewest(file);
}

Task<> DiskCache::PutAsync(std::string key, Bytes data) {
  const fs::path file = FileOf(key);
  co_await RunInBackground([file, data = std::move(data)] { WriteFileAtomically(file, data); });
  ListAsNewest(file);
}

void DiskCache::Clear(const std::string& key) {
  const fs::path file = FileOf(key);
  if (std::erase(_cachedFileList, file) > 0) fs::remove(file);
}

void DiskCache::ClearAll() { EvictDownTo(0); }

fs::path DiskCache::FileOf(std::string_view key) const {
  // The 16 bytes of the MD5 become 32 hexadecimal digits, so a key of any length, slashes
  // included, gives a valid file name.
  return _folder / fmt::format("{:02X}{}", fmt::join(Md5(AsBytes(ToAscii(key))), ""), Extension);
}

bool DiskCache::IsListed(const fs::path& file) const {
  return std::ranges::find(_cachedFileList, file) != _cachedFileList.end();
}

void DiskCache::ListAsNewest(const fs::path& file) {
  // A rewritten file moves to the front instead of being listed twice, which would count it double
  // and let eviction delete it while still listed.
  std::erase(_cachedFileList, file);
  _cachedFileList.push_front(file);
  EvictDownTo(_maxFileCount);
}

void DiskCache::EvictDownTo(int count) {
  while (std::ssize(_cachedFileList) > count) {
    // The file goes before its entry, so one whose removal throws stays listed.
    fs::remove(_cachedFileList.back());
    _cachedFileList.pop_back();
  }
}

}  // namespace Kelvo::KelvoLib::inline Cache
