#pragma once

#include <chrono>
#include <deque>
#include <filesystem>

#include "foundation/cache/i_disk_cache.h"

namespace Kelvo::KelvoLib::inline Cache {

// Keeps at most `size` files; the one written longest ago goes first. At `Init` the newest `size` files by when they
// were made stay, and those made more than `expiry` ago go.
class DiskCache final : public Object, public IDiskCache {
 public:
  DiskCache(int size, std::filesystem::path folder, std::chrono::seconds expiry)
      : _maxFileCount(size), _folder(std::move(folder)), _expiry(expiry) {}

  void Init() override;
  std::optional<Bytes> Get(const std::string& key) override;
  Task<std::optional<Bytes>> GetAsync(std::string key) override;
  void Put(const std::string& key, ByteSpan data) override;
  Task<> PutAsync(std::string key, Bytes data) override;
  void Clear(const std::string& key) override;
  void ClearAll() override;

 private:
  std::filesystem::path FileOf(std::string_view key) const;
  bool IsListed(const std::filesystem::path& file) const;
  void ListAsNewest(const std::filesystem::path& file);
  void EvictDownTo(int count);

  int _maxFileCount;
  std::filesystem::path _folder;
  std::chrono::seconds _expiry;
  // The newest first.
  std::deque<std::filesystem::path> _cachedFileList;
};

}  // namespace Kelvo::KelvoLib::inline Cache
